// The pack this build embeds holds exactly what the build made: the scripts its document knows
// and one picture per name the renderer draws for the current content, nothing left over from an
// earlier build.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "catalogue/subject.h"
#include "pack/asset_pack.h"
#include "pack_writer.h"

namespace noctavia::pack {
namespace {

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> paths_under(const AssetPack& pack, std::string_view folder, std::string_view suffix) {
  std::set<std::string> out;
  for (auto& path : pack.paths())
    if (path.starts_with(folder) && path.ends_with(suffix)) out.insert(path);
  return out;
}

class ShippedPack : public testing::Test {
 protected:
  std::vector<uint8_t> blob = read_file(NOCTAVIA_PACK_FILE);
  std::optional<AssetPack> pack = AssetPack::open(blob);
};

TEST_F(ShippedPack, HoldsTheScriptsItsDocumentNamesAndNoOthers) {
  ASSERT_TRUE(pack) << NOCTAVIA_PACK_FILE;
  const auto document = decompress(*pack->find("/index.html"));
  ASSERT_TRUE(document);
  const auto scripts = inline_scripts({reinterpret_cast<const char*>(document->data()), document->size()});
  ASSERT_EQ(scripts.size(), 1u) << "the import map";
  const auto import_map = nlohmann::json::parse(scripts[0]);
  std::set<std::string> named;  // "./assets/x.js" names "/assets/x.js"
  for (const auto& [path, integrity] : import_map.at("integrity").items()) named.insert(path.substr(1));
  EXPECT_EQ(paths_under(*pack, "/", ".js"), named);
  EXPECT_EQ(pack->script_digests().size(), named.size());
}

TEST_F(ShippedPack, HoldsOnePictureAndOneThumbnailPerRenderedName) {
  ASSERT_TRUE(pack) << NOCTAVIA_PACK_FILE;
  for (const std::string folder : {"/images/", "/thumbs/"}) {
    std::set<std::string> rendered;
    for (const auto& subject : imagery::allSubjects(NOCTAVIA_CATALOGUE_FILE, "content"))
      rendered.insert(folder + subject.name + ".jpg");
    EXPECT_EQ(paths_under(*pack, folder, ""), rendered);
  }
}

}  // namespace
}  // namespace noctavia::pack
