#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "pack/asset_pack.h"
#include "pack/format.h"
#include "pack_writer.h"

namespace noctavia::pack {
namespace {

std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::optional<std::vector<uint8_t>> unpacked(const StoredFile& file) {
  auto out = decompress(file);
  if (!out) return std::nullopt;
  return std::vector<uint8_t>(out->begin(), out->end());
}

// A small tree with the shapes that matter: nested folders, a non-ASCII name, identical files,
// an empty file and an incompressible one.
std::vector<PackInput> fixture() {
  std::mt19937 noise(7);
  std::vector<uint8_t> random(70000);
  for (auto& b : random) b = static_cast<uint8_t>(noise());
  return {
      {"/index.html", bytes("<!doctype html><script type=\"importmap\">{\"imports\":{}}</script>"
                            "<script type=\"module\" src=\"./assets/index-abc.js\"></script><div id=\"root\"></div>")},
      {"/assets/index-abc.js", bytes("console.log('bundle');")},
      {"/assets/opener-def.js", bytes("export const openUrl = 1;")},
      {"/assets/index.css", bytes("body{margin:0}")},
      {"/images/ilmar\xc3\xab.jpg", random},
      {"/images/nebulae.jpg", bytes("same picture bytes")},
      {"/images/other.jpg", bytes("same picture bytes")},
      {"/images/empty.jpg", {}},
  };
}

TEST(PackTest, EveryFileComesBackByteIdentical) {
  const auto files = fixture();
  PackStats stats;
  const auto blob = build_pack(files, &stats);
  const auto pack = AssetPack::open(blob);
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->size(), files.size());
  for (const auto& file : files) {
    const auto stored = pack->find(file.path);
    ASSERT_TRUE(stored) << file.path;
    EXPECT_EQ(unpacked(*stored), file.bytes) << file.path;
  }
}

TEST(PackTest, IdenticalFilesShareOneBody) {
  PackStats stats;
  const auto blob = build_pack(fixture(), &stats);
  EXPECT_EQ(stats.bodies, stats.entries - 1);
  const auto pack = AssetPack::open(blob);
  EXPECT_EQ(pack->find("/images/nebulae.jpg")->body.data(), pack->find("/images/other.jpg")->body.data());
}

TEST(PackTest, LookupRejectsNearMisses) {
  const auto blob = build_pack(fixture());
  const auto pack = AssetPack::open(blob);
  for (const char* miss : {"/INDEX.html", "/Index.html", "index.html", "/index.htm", "/index.html ", "/images/ilmare.jpg",
                           "/images/nebulae.JPG", "/assets/", "", "/"})
    EXPECT_FALSE(pack->find(miss)) << miss;
}

TEST(PackTest, StreamsDeclareA22BitWindow) {
  const auto files = fixture();
  const auto pack = AssetPack::open(build_pack(files));
  for (const auto& file : files) {
    const auto body = pack->find(file.path)->body;
    ASSERT_FALSE(body.empty());
    // WBITS: bit 0 set, then three bits n with WBITS = 17 + n; 22 is n = 5.
    EXPECT_EQ(body[0] & 0x0f, 0x0b) << file.path;
  }
}

TEST(PackTest, DigestsAreScriptSources) {
  const auto pack = AssetPack::open(build_pack(fixture()));
  const auto digests = pack->script_digests();
  ASSERT_EQ(digests.size(), 2u);
  for (const auto& digest : digests) {
    EXPECT_TRUE(digest.starts_with("'sha256-") && digest.ends_with("'")) << digest;
    EXPECT_EQ(digest.size(), 8u + 44 + 1);
  }
  // The document's one inline script, the import map; the module script with src has none.
  using Documents = std::map<std::string, std::vector<std::string>>;
  EXPECT_EQ(pack->document_digests(),
            (Documents{{"/index.html", {"'sha256-URrTy+Il/Nz0lHojVUx275hWqAWhkSF0VsHbUM4/6Hw='"}}}));
}

TEST(PackTest, FindsTheInlineScriptsOfADocument) {
  using Scripts = std::vector<std::string_view>;
  const std::vector<std::pair<std::string_view, Scripts>> cases{
      {"<script>a()</script>", {"a()"}},
      {"<SCRIPT type=importmap>{}</Script >", {"{}"}},
      {"<script>a</script><p><script>\n b\n</script>", {"a", "\n b\n"}},
      {"<script type=\"module\" crossorigin src=\"./a.js\"></script>", {}},
      {"<script src=./a.js></script><script>c</script>", {"c"}},
      {"<script data-src=\"x\">d</script>", {"d"}},
      {"<script>never closed", {}},
      {"<p>no script</p>", {}},
  };
  for (const auto& [html, expected] : cases) EXPECT_EQ(inline_scripts(html), expected) << html;
}

TEST(PackTest, PerfectHashPlacesManyPaths) {
  std::vector<PackInput> files;
  for (int i = 0; i < 600; ++i) files.push_back({"/images/p" + std::to_string(i) + ".jpg", bytes(std::to_string(i))});
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  PackStats stats;
  const auto pack = AssetPack::open(build_pack(files, &stats));
  EXPECT_EQ(stats.buckets, 120u);
  for (const auto& file : files) EXPECT_EQ(unpacked(*pack->find(file.path)), file.bytes);
}

TEST(PackTest, RejectsDamagedBlobs) {
  auto blob = build_pack(fixture());
  EXPECT_FALSE(AssetPack::open(std::span(blob).first(20)));
  EXPECT_FALSE(AssetPack::open(std::span(blob).first(blob.size() / 2)));
  auto bad_magic = blob;
  bad_magic[0] = 'X';
  EXPECT_FALSE(AssetPack::open(bad_magic));
  // A corrupted body fails to decompress instead of returning garbage.
  auto stored = *AssetPack::open(blob)->find("/assets/index.css");
  std::vector<uint8_t> broken(stored.body.begin(), stored.body.end());
  broken[broken.size() / 2] ^= 0x5a;
  broken.resize(broken.size() - 1);
  EXPECT_FALSE(decompress({broken, stored.raw_size}));
  // A size no UI file comes near is refused before anything is allocated.
  EXPECT_FALSE(decompress({stored.body, uint64_t{1} << 56}));
}

TEST(PackTest, ReadsATreeWithItsRelativePaths) {
  namespace fs = std::filesystem;
  const auto root = fs::temp_directory_path() / ("pack-tree-" + std::to_string(::getpid()));
  fs::create_directories(root / "images");
  std::ofstream(root / "index.html") << "doc";
  std::ofstream(root / "images" / "gǃòʼéǃhú.jpg") << "pic";
  const auto files = read_tree(root);
  fs::remove_all(root);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path, "/images/gǃòʼéǃhú.jpg");
  EXPECT_EQ(files[1].path, "/index.html");
  EXPECT_THROW(read_tree(root), std::runtime_error);
  EXPECT_THROW(build_pack({}), std::runtime_error);
}

}  // namespace
}  // namespace noctavia::pack
