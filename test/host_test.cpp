// The host's side of the platform seam, without a display: what a backend gets back for a path
// and how an invoke call reaches the command handler.
#include <gtest/gtest.h>

#include <array>

#include "lib/app_host.h"
#include "pack_writer.h"

namespace noctavia {
namespace {

std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

const std::array<uint8_t, kWindowIconSide * kWindowIconSide * 4> kIcon{};

class HostTest : public testing::Test {
 protected:
  std::vector<uint8_t> blob = pack::build_pack({
      {"/assets/index-a.js", bytes("1")},
      {"/index.html", bytes("<script type=\"importmap\">{}</script><script type=\"module\" src=\"./assets/index-a.js\"></script>")},
  });
  AppContext context = [this] {
    auto pack = *pack::AssetPack::open(blob);
    AssetPackDescriptor assets{pack, pack.script_digests(), pack.document_digests()};
    return AppContext{{}, {}, {}, {}, {}, std::move(assets), WindowIcon(kIcon)};
  }();
  platform::FeedSettings settings{"key", "https://pictures.example/base", "http://127.0.0.1:8080"};
};

TEST_F(HostTest, TheDocumentGoesOutWithItsPolicyAndNothingElseDoes) {
  const AppHost host(context, {}, settings);
  const auto document = host.respond("/index.html");
  ASSERT_EQ(document.response.status, 200);
  const auto& policy = document.content_security_policy;
  for (const auto& digest : context.assets.script_digests) EXPECT_NE(policy.find(digest), std::string::npos) << policy;
  // The import map, the document's inline script, by its own digest.
  EXPECT_NE(policy.find("'sha256-RBNvo1WzZ4oRRq0W9+hknpT7T8If536DEMBg9hyq/4o='"), std::string::npos) << policy;
  EXPECT_NE(policy.find("connect-src 'self' https://pictures.example http://127.0.0.1:8080;"), std::string::npos)
      << policy;
  EXPECT_EQ(host.respond("/").content_security_policy, policy);
  EXPECT_EQ(host.respond("/assets/index-a.js").content_security_policy, "");
  EXPECT_EQ(host.respond("/no-such.html").content_security_policy, "");
}

TEST_F(HostTest, InvokeRunsTheHandlerUnderTheContextsPermissions) {
  context.permissions.open_url = false;
  bridge::Caller seen_caller;
  bool saw_permissions = false;
  const AppHost host(
      context,
      [&](const bridge::PermissionSet& permissions, const bridge::Caller& caller, std::string_view command,
          const nlohmann::json& args, bridge::Services, const bridge::Reply& done) {
        saw_permissions = !permissions.open_url;
        seen_caller = caller;
        done(nlohmann::json(std::string(command) + args.dump()));
      },
      settings);
  struct : bridge::Opener {
    void open_url(const std::string&, bridge::Reply) override {}
    void reveal_items(const std::vector<std::string>&, bridge::Reply) override {}
  } opener;
  struct : bridge::ListStore {
    void store(const std::string&, std::string, bridge::Reply) override {}
  } lists;
  bridge::Result result;
  host.invoke({"main", true}, {"greet", {{"name", "x"}}}, {opener, lists}, [&](bridge::Result r) { result = r; });
  EXPECT_TRUE(saw_permissions);
  EXPECT_EQ(seen_caller.window_label, "main");
  EXPECT_EQ(std::get<nlohmann::json>(result), "greet{\"name\":\"x\"}");
}

}  // namespace
}  // namespace noctavia
