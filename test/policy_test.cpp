#include <gtest/gtest.h>

#include "policy/content_security.h"
#include "policy/navigation.h"

namespace noctavia::policy {
namespace {

constexpr std::string_view kOrigin = "noctavia://app";

struct Case {
  const char* name;
  Request kind;
  std::string_view url;
  bool gesture;
  Decision expected;
};

class NavigationPolicy : public testing::TestWithParam<Case> {};

TEST_P(NavigationPolicy, Decides) {
  const auto& c = GetParam();
  EXPECT_EQ(decide(kOrigin, {c.kind, c.url, c.gesture}), c.expected);
}

using enum Request;
using enum Decision;

INSTANTIATE_TEST_SUITE_P(
    Table, NavigationPolicy,
    testing::Values(
        // The console itself, however it is reached.
        Case{"start", Navigation, "noctavia://app/index.html", false, Allow},
        Case{"reload_with_query", Navigation, "noctavia://app/index.html?x#y", true, Allow},
        Case{"own_link", LinkClick, "noctavia://app/index.html", false, Allow},
        // Documents that would replace the console with no way back, with or without a gesture.
        Case{"about_blank", Navigation, "about:blank", false, Drop},
        Case{"about_blank_clicked", LinkClick, "about:blank", true, Drop},
        Case{"about_srcdoc", Navigation, "about:srcdoc", false, Drop},
        Case{"same_origin_blob", Navigation, "blob:noctavia://app/0b7c6f3e-54c1-4d3b-9a51-7f3ce0f1a2b4", false, Drop},
        Case{"same_origin_blob_clicked", LinkClick, "blob:noctavia://app/0b7c6f3e", true, Drop},
        Case{"data_document", Navigation, "data:text/html,<p>x", false, Drop},
        Case{"javascript_url", LinkClick, "javascript:alert(1)", true, Drop},
        Case{"file", LinkClick, "file:///etc/passwd", true, Drop},
        // Look-alikes of our origin.
        Case{"origin_without_path", Navigation, "noctavia://app", false, Drop},
        Case{"longer_host", Navigation, "noctavia://app.example/index.html", false, Drop},
        Case{"user_info", Navigation, "noctavia://app@example.org/index.html", false, Drop},
        Case{"port", Navigation, "noctavia://app:1/index.html", false, Drop},
        // Remote pages never show inside; the system browser only on the user's word.
        Case{"script_redirect", Navigation, "https://example.org/", false, Drop},
        Case{"user_location_change", Navigation, "https://example.org/", true, OpenExternally},
        Case{"link_clicked", LinkClick, "https://example.org/a", true, OpenExternally},
        Case{"link_clicked_by_script", LinkClick, "https://example.org/a", false, Drop},
        Case{"mail_link", LinkClick, "mailto:someone@example.org", true, OpenExternally},
        Case{"window_open_by_script", NewWindow, "https://example.org/popup", false, Drop},
        Case{"window_open_on_click", NewWindow, "https://example.org/popup", true, OpenExternally},
        Case{"blank_target_link", NewWindow, "http://example.org/", true, OpenExternally},
        // Never a second window, not even of the console.
        Case{"window_of_the_console", NewWindow, "noctavia://app/index.html", true, Drop},
        Case{"window_of_a_blob", NewWindow, "blob:noctavia://app/0b7c6f3e", true, Drop},
        Case{"window_about_blank", NewWindow, "about:blank", true, Drop}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavigationPolicy, TheDevelopmentServerIsItsOwnOrigin) {
  constexpr std::string_view dev = "http://localhost:1420";
  EXPECT_EQ(decide(dev, {Navigation, "http://localhost:1420/", false}), Allow);
  EXPECT_EQ(decide(dev, {Navigation, "http://localhost:14200/", false}), Drop);
  EXPECT_EQ(decide(dev, {Navigation, "noctavia://app/index.html", false}), Drop);
}

TEST(ContentSecurityPolicy, FeedAddressesBecomeOriginsOrNothing) {
  const std::vector<std::pair<std::string_view, std::optional<std::string>>> cases{
      {"https://api.nasa.gov", "https://api.nasa.gov"},
      {"https://API.Nasa.gov/", "https://api.nasa.gov"},
      {"HTTP://127.0.0.1:8080/base/path", "http://127.0.0.1:8080"},
      {"https://api.spaceflightnewsapi.net/v4", "https://api.spaceflightnewsapi.net"},
      // Nothing that could add a directive, a source or a wildcard to the policy.
      {"https://a.example; script-src *", std::nullopt},
      {"https://a.example/x y", std::nullopt},
      {"https://*.example", std::nullopt},
      {"https://a.example,b", std::nullopt},
      {"https://'unsafe-eval'", std::nullopt},
      {"https://user@a.example", std::nullopt},
      {"https://a.example:", std::nullopt},
      {"https://a.example:99999x", std::nullopt},
      {"https://", std::nullopt},
      {"ftp://a.example", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [url, origin] : cases) EXPECT_EQ(source_origin(url), origin) << url;
}

TEST(ContentSecurityPolicy, AllowsScriptsByDigestAndTheFeedServicesOnly) {
  const std::string digests[] = {"'sha256-AAAA+/=='", "'unsafe-inline'", "'sha256-BBBB'"};
  const std::string feeds[] = {"https://api.nasa.gov/", "https://news.example/v4", "https://api.nasa.gov", "bad feed"};
  EXPECT_EQ(content_security_policy(digests, feeds),
            "default-src 'none'; script-src 'sha256-AAAA+/==' 'sha256-BBBB'; style-src 'self'; font-src 'self'; "
            "img-src 'self' https: https://api.nasa.gov https://news.example; media-src 'self' blob:; "
            "connect-src 'self' https://api.nasa.gov https://news.example; base-uri 'none'; form-action 'none'; "
            "frame-ancestors 'none'");
  // Without digests no script at all may run, rather than any.
  EXPECT_NE(content_security_policy({}, {}).find("script-src 'none';"), std::string::npos);
}

}  // namespace
}  // namespace noctavia::policy
