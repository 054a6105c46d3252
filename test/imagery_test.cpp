#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "catalogue/subject.h"
#include "output/codecs.h"
#include "output/icons.h"
#include "output/lookalike.h"
#include "output/pictures.h"
#include "scenes/scene.h"
#include "scenes/stars.h"
#include "scratch.h"

namespace imagery {
namespace {

namespace fs = std::filesystem;

Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

bool hasMagic(const Bytes& bytes, std::string_view magic, std::size_t offset = 0) {
  return bytes.size() >= offset + magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

Subject subject(std::string name, std::string category, std::string subLabel, std::vector<Fact> facts = {}) {
  return {std::move(name), std::move(category), std::move(subLabel), std::move(facts), {}, {}};
}

Pixels8 paintSmall(const Subject& s) { return toPixels(paintPicture(s, 240, 160), false); }

struct KindCase {
  const char* name;
  const char* sibling;  // another member of the same kind, which must come out different
  const char* category;
  const char* subLabel;
};

class EveryKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryKind, SameNameSamePixelsOtherNameOtherPixels) {
  const KindCase& c = GetParam();
  const Subject first = subject(c.name, c.category, c.subLabel);
  const Pixels8 once = paintSmall(first);
  EXPECT_EQ(once.bytes, paintSmall(first).bytes);
  EXPECT_NE(once.bytes, paintSmall(subject(c.sibling, c.category, c.subLabel)).bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, EveryKind,
    ::testing::Values(KindCase{"jupiter", "saturn", "planets", "Gas Giants"},
                      KindCase{"himalia", "elara", "moons", "Moons"},
                      KindCase{"sun", "sirius", "stars", "Dwarf & Main-Sequence Stars"},
                      KindCase{"whirlpool", "pinwheel", "galaxies", "Spiral Galaxies"},
                      KindCase{"cygnus", "unicorn", "blackholes", "Stellar-Mass Black Holes"},
                      KindCase{"euclid", "tess", "spacecrafts", "Space Telescopes"},
                      KindCase{"halley", "borisov", "asteroids", "Comets"},
                      KindCase{"bennu", "apophis", "asteroids", "Asteroids"},
                      KindCase{"beehive", "hyades", "clusters", "Star Clusters"},
                      KindCase{"coma", "bullet", "clusters", "Galaxy Clusters"},
                      KindCase{"crab", "orion", "other", "Nebulae"},
                      KindCase{"tycho", "sn1006", "other", "Supernovae"},
                      KindCase{"vela", "psrb0943", "other", "Pulsars"},
                      KindCase{"3c273", "j0529", "other", "Quasars"},
                      KindCase{"leo", "aries", "other", "Constellations"}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

struct FormatCase {
  Subject subject;
  PictureFormat format;
  std::string_view magic;
  std::size_t offset;
  std::string_view magic2 = {};  // a second mark further in (WebP's "WEBP")
  std::size_t offset2 = 0;
};

TEST(PicturesTest, EachSpecialNameIsStoredInItsFormatAndStable) {
  const std::vector<FormatCase> cases = {
      {subject("betelgeuse", "stars", "Giant Stars"), PictureFormat::Webp, "RIFF", 0, "WEBP", 8},
      {subject("earth", "planets", "Terrestrial Planets"), PictureFormat::Webp, "RIFF", 0, "WEBP", 8},
      {subject("wise0855", "stars", "Dwarf & Main-Sequence Stars"), PictureFormat::Gif, "GIF8", 0},
      {subject("hubble", "spacecrafts", "Space Telescopes"), PictureFormat::Png, "\x89PNG", 0},
      {subject("mercury", "planets", "Terrestrial Planets"), PictureFormat::Jpeg, "\xFF\xD8\xFF", 0},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.subject.name);
    EXPECT_EQ(pictureFormat(c.subject.name), c.format);
    const Bytes bytes = renderPicture(c.subject);
    EXPECT_TRUE(hasMagic(bytes, c.magic, c.offset));
    if (!c.magic2.empty()) {
      EXPECT_TRUE(hasMagic(bytes, c.magic2, c.offset2));
    }
    EXPECT_EQ(bytes, renderPicture(c.subject));
    const Pixels8 decoded = decodeImage(bytes);
    EXPECT_EQ(decoded.width, kPictureWidth);
    EXPECT_EQ(decoded.height, kPictureHeight);
  }
}

TEST(PicturesTest, ShippedCatalogueHasEveryPictureInTheRightFormat) {
  const std::vector<Subject> records = loadRecordSubjects(NOCTAVIA_CATALOGUE_FILE, "content");
  std::set<std::string> names;
  std::set<std::string> png, webp, gif;
  for (const Subject& s : records) {
    names.insert(s.name);
    if (pictureFormat(s.name) == PictureFormat::Png) png.insert(s.name);
    if (pictureFormat(s.name) == PictureFormat::Webp) webp.insert(s.name);
    if (pictureFormat(s.name) == PictureFormat::Gif) gif.insert(s.name);
  }
  EXPECT_EQ(names.size(), 498u);
  for (const Subject& s : extraSubjects()) EXPECT_TRUE(names.insert(s.name).second) << s.name;
  EXPECT_EQ(names.size(), 555u);
  EXPECT_EQ(png.size(), 38u);
  EXPECT_EQ(webp, (std::set<std::string>{"betelgeuse", "earth"}));
  EXPECT_EQ(gif, (std::set<std::string>{"wise0855"}));
}

class WritePictures : public ::testing::Test {
 protected:
  const ScratchDir scratch{"imagery_test"};
  fs::path overrides() const { return scratch.path() / "content" / "images"; }
  fs::path out() const { return scratch.path() / "out"; }
  std::vector<Subject> subjects() const {
    std::vector<Subject> list = {subject("mercury", "planets", "Terrestrial Planets")};
    for (const Subject& s : extraSubjects())
      if (s.name == "nebulae" || s.name == "other") list.push_back(s);
    return list;
  }
};

TEST_F(WritePictures, SharedNamesGetIdenticalBytes) {
  writePictures(subjects(), overrides(), out(), 2);
  const Bytes nebulae = readBytes(out() / "nebulae.jpg");
  EXPECT_TRUE(hasMagic(nebulae, "\xFF\xD8\xFF"));
  EXPECT_EQ(readBytes(out() / "other.jpg"), nebulae);
}

TEST_F(WritePictures, OverrideIsCopiedForItsNameAndTheNamesSharingIt) {
  // A wide photograph, red on its left third, green in the middle, blue on the right.
  Pixels8 wide{300, 100, 3, std::vector<std::uint8_t>(300 * 100 * 3)};
  for (int y = 0; y < wide.height; ++y)
    for (int x = 0; x < wide.width; ++x) wide.bytes[(static_cast<std::size_t>(y) * wide.width + x) * 3 + x / 100] = 255;
  fs::create_directories(overrides());
  writeIfChanged(overrides() / "nebulae.jpg", encodeJpeg(wide, 95));
  const PictureRun first = writePictures(subjects(), overrides(), out(), 2);
  EXPECT_EQ(first.written, 3);
  EXPECT_EQ(first.overridden, 2);
  const Bytes photograph = readBytes(overrides() / "nebulae.jpg");
  EXPECT_EQ(readBytes(out() / "nebulae.jpg"), photograph);
  EXPECT_EQ(readBytes(out() / "other.jpg"), photograph);
  EXPECT_TRUE(hasMagic(readBytes(out() / "mercury.jpg"), "\xFF\xD8\xFF"));

  // Every name gets a thumbnail: the picture's centre square, as the table's cropped box shows it.
  for (const char* name : {"mercury", "nebulae", "other"}) {
    const Pixels8 thumbnail = decodeImage(readBytes(out() / "thumbs" / (std::string(name) + ".jpg")));
    EXPECT_EQ(thumbnail.width, kThumbnailSide) << name;
    EXPECT_EQ(thumbnail.height, kThumbnailSide) << name;
  }
  const Pixels8 centre = decodeImage(readBytes(out() / "thumbs" / "other.jpg"));
  for (const int x : {2, 40, 77}) {  // green edge to edge: cropped, not squeezed
    const std::uint8_t* pixel = &centre.bytes[(static_cast<std::size_t>(40) * centre.width + x) * 3];
    EXPECT_GT(pixel[1], 200) << x;
    EXPECT_LT(pixel[0], 60) << x;
    EXPECT_LT(pixel[2], 60) << x;
  }

  // A second run finds every file already holding its bytes and leaves it untouched.
  const auto stamp = fs::last_write_time(out() / "mercury.jpg");
  const PictureRun second = writePictures(subjects(), overrides(), out(), 2);
  EXPECT_EQ(second.written, 0);
  EXPECT_EQ(second.unchanged, 3);
  EXPECT_EQ(fs::last_write_time(out() / "mercury.jpg"), stamp);
}

TEST(PicturesTest, SpectralTypeInTheRecordSetsTheStarsColour) {
  const auto centreColour = [](const std::string& spectral) {
    const Pixels8 image = paintSmall(subject("fixturestar", "stars", "Dwarf & Main-Sequence Stars",
                                             {{"Spectral type", spectral}}));
    double red = 0, blue = 0;
    for (int y = 60; y < 100; ++y)
      for (int x = 100; x < 140; ++x) {
        red += image.bytes[(static_cast<std::size_t>(y) * image.width + x) * 3];
        blue += image.bytes[(static_cast<std::size_t>(y) * image.width + x) * 3 + 2];
      }
    return std::pair{red, blue};
  };
  const auto [coolRed, coolBlue] = centreColour("M5V");
  const auto [hotRed, hotBlue] = centreColour("B2V");
  EXPECT_GT(coolRed, coolBlue * 1.3);
  EXPECT_GT(hotBlue, hotRed);
}

// A drawn star's credit says what is drawn beside it at its own scale; a portrait that changes its
// yardstick must change its credit too.
TEST(PicturesTest, DrawnStarCreditsNameWhatIsDrawnToScale) {
  const auto credits = nlohmann::json::parse(std::ifstream("content/credits.json"));
  int checked = 0;
  for (const auto& row : credits) {
    const std::string id = row.at("id"), author = row.value("author", "");
    SCOPED_TRACE(id + ": " + author);
    const std::string_view reference = scaleReference(id);
    const bool claimsScale = author.find("at the same scale") != std::string::npos;
    EXPECT_EQ(claimsScale, !reference.empty() && !author.empty());
    if (claimsScale) {
      EXPECT_NE(author.find(std::string(reference) + " at the same scale"), std::string::npos);
    }
    checked += claimsScale;
  }
  EXPECT_GT(checked, 0);
}

TEST(CatalogueTest, EachIdIsDescribedByItsFirstRecord) {
  const ScratchDir scratch{"imagery_test"};
  const fs::path catalogue = scratch.path() / "catalogue.json";
  fs::create_directories(scratch.path() / "surfaces");
  writeText(scratch.path() / "surfaces" / "ceres.jpg", "a map");
  // The console's catalogue: ceres twice (two classes), moons in their list's order.
  writeText(catalogue, R"json([
    {"id": "ceres", "category": "planets", "subLabel": "Dwarf Planets", "facts": [{"label": "Diameter", "value": "939 km"}]},
    {"id": "ceres", "category": "asteroids", "subLabel": "Asteroids", "facts": []},
    {"id": "metis", "category": "moons", "subLabel": "Moons", "facts": []},
    {"id": "io", "category": "moons", "subLabel": "Moons", "facts": []},
    {"id": "phobos", "category": "moons", "subLabel": "Moons", "facts": []},
    {"id": "nix", "category": "moons", "subLabel": "Moons", "facts": [{"label": "Parent planet", "value": "Pluto (dwarf)"}]}
  ])json");
  const std::vector<Subject> subjects = loadRecordSubjects(catalogue, scratch.path());
  ASSERT_EQ(subjects.size(), 5u);
  EXPECT_EQ(subjects[0].name, "ceres");
  EXPECT_EQ(subjects[0].category, "planets");
  EXPECT_EQ(subjects[0].fact("diameter"), "939 km");
  EXPECT_EQ(subjects[0].surfaceMap, scratch.path() / "surfaces" / "ceres.jpg");
  // Each moon knows its planet from the group it is listed in, or from its own fact.
  EXPECT_EQ(subjects[2].parent, "jupiter");
  EXPECT_EQ(subjects[3].parent, "mars");
  EXPECT_EQ(subjects[4].parent, "pluto");
}

TEST(CatalogueTest, AnUnreadableCatalogueIsAnErrorNamingTheFile) {
  const ScratchDir scratch{"imagery_test"};
  writeText(scratch.path() / "broken.json", R"([{"id": "ceres"}])");
  for (const char* name : {"missing.json", "broken.json"}) {
    try {
      loadRecordSubjects(scratch.path() / name, {});
      ADD_FAILURE() << "no error for " << name;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// A dark picture with one bright disc, as most record pictures are, in the given tint.
Pixels8 discPicture(Vec2 centre, float radius, Colour tint) {
  Canvas canvas(240, 160);
  Mask disc(240, 160);
  disc.disc(centre, radius);
  disc.paint(canvas, tint);
  return toPixels(canvas, false);
}

TEST(LookalikeTest, TheHashSeesLayoutNotColour) {
  const auto hash = [](Vec2 at, float r, Colour c) { return differenceHash(discPicture(at, r, c)); };
  const PictureHash orange = hash({120, 80}, 50, hex(0xff8a3a));
  // The 31 stars that were one disc in another tint: the same picture to the hash.
  EXPECT_EQ(hashDistance(orange, hash({120, 80}, 50, hex(0x9ab8ff))), 0);
  // Moved aside or shrunk, it is another picture.
  EXPECT_GT(hashDistance(orange, hash({60, 80}, 50, hex(0xff8a3a))), kLookalikeThreshold);
  EXPECT_GT(hashDistance(orange, hash({120, 80}, 15, hex(0xff8a3a))), kLookalikeThreshold);
}

TEST(LookalikeTest, GroupsFollowChainsOfNearPictures) {
  PictureHash a, b, c, far;
  b.set(0);
  c.set(0), c.set(1);  // one step from b, two from a
  for (std::size_t i = 0; i < 64; ++i) far.set(i);
  const auto groups = lookalikeGroups({{"a", a}, {"far", far}, {"b", b}, {"c", c}}, 1);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0], (std::vector<std::string>{"a", "b", "c"}));
}

// Over the pictures the build renders for the pack: no object's picture may be taken for more
// than two others'.
TEST(LookalikeTest, ShippedPicturesFormNoGroupOfMoreThanThree) {
  std::vector<std::string> names;
  for (const Subject& s : loadRecordSubjects(NOCTAVIA_CATALOGUE_FILE, "content")) names.push_back(s.name);
  const fs::path dir = NOCTAVIA_PICTURES;
  ASSERT_TRUE(fs::exists(dir / (names.front() + ".jpg"))) << "render the pictures first (make build): " << dir;
  for (const auto& group : lookalikeGroups(hashPictures(dir, names), kLookalikeThreshold)) {
    std::string members;
    for (const std::string& name : group) members += " " + name;
    EXPECT_LE(group.size(), 3u) << "look-alikes:" << members;
  }
}

std::uint32_t bigEndian(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST(IconsTest, EveryIconFileHoldsItsImages) {
  const ScratchDir scratch{"imagery_test"};
  writeIcons(scratch.path());
  // PNG files: RGBA (colour type 6) at their size.
  const std::vector<std::pair<fs::path, std::uint32_t>> pngs = {
      {"32x32.png", 32}, {"128x128.png", 128}, {"128x128@2x.png", 256},
      {"hicolor/16x16/apps/noctavia.png", 16}, {"hicolor/512x512/apps/noctavia.png", 512}};
  for (const auto& [file, size] : pngs) {
    SCOPED_TRACE(file.string());
    const Bytes png = readBytes(scratch.path() / file);
    ASSERT_TRUE(hasMagic(png, "\x89PNG"));
    EXPECT_EQ(bigEndian(png, 16), size);
    EXPECT_EQ(png[25], 6);
  }
  EXPECT_EQ(readBytes(scratch.path() / "32x32.rgba"), renderIcon(32).bytes);
  EXPECT_EQ(renderIcon(32).bytes.size(), 4096u);

  const Bytes ico = readBytes(scratch.path() / "icon.ico");
  ASSERT_TRUE(hasMagic(ico, std::string_view("\0\0\1\0\6\0", 6)));
  std::vector<int> sizes;
  for (int i = 0; i < 6; ++i) {
    const std::uint8_t width = ico[6 + 16 * i];
    sizes.push_back(width == 0 ? 256 : width);
    EXPECT_EQ(ico[6 + 16 * i + 6], 32);  // bits per pixel
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 256}));

  const Bytes icns = readBytes(scratch.path() / "icon.icns");
  ASSERT_TRUE(hasMagic(icns, "icns"));
  EXPECT_EQ(bigEndian(icns, 4), icns.size());
  std::set<std::string> types;
  for (std::size_t at = 8; at + 8 <= icns.size(); at += bigEndian(icns, at + 4)) {
    types.insert(std::string(icns.begin() + static_cast<std::ptrdiff_t>(at), icns.begin() + static_cast<std::ptrdiff_t>(at + 4)));
    EXPECT_TRUE(hasMagic(icns, "\x89PNG", at + 8));
  }
  EXPECT_TRUE(types.contains("ic07"));
  EXPECT_TRUE(types.contains("ic08"));
}

}  // namespace
}  // namespace imagery
