// Real pictures: the projection of surface maps onto spheres, and the provenance table against
// what the picture run ships.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "catalogue/subject.h"
#include "output/codecs.h"
#include "output/pictures.h"
#include "scenes/mapped.h"
#include "scenes/scene.h"
#include "scratch.h"

namespace imagery {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const Colour kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1}, kGrey{0.3f, 0.3f, 0.3f};

// A 36 × 18 map, 10° a texel: white north of 60°, and between 60° north and south red around
// longitude 0, green around 90° east, blue around 90° west; grey elsewhere.
std::shared_ptr<const SurfaceMap> compassMap() {
  std::vector<Colour> texels;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 36; ++x) {
      const float longitude = -180.0f + (x + 0.5f) * 10.0f, latitude = 90.0f - (y + 0.5f) * 10.0f;
      Colour c = kGrey;
      if (latitude > 60) c = kWhite;
      else if (latitude < -60) c = kGrey;
      else if (std::fabs(longitude) < 30) c = kRed;
      else if (std::fabs(longitude - 90) < 30) c = kGreen;
      else if (std::fabs(longitude + 90) < 30) c = kBlue;
      texels.push_back(c);
    }
  return std::make_shared<const SurfaceMap>(36, 18, std::move(texels));
}

void expectColour(Colour got, Colour want) {
  EXPECT_NEAR(got.r, want.r, 0.02f);
  EXPECT_NEAR(got.g, want.g, 0.02f);
  EXPECT_NEAR(got.b, want.b, 0.02f);
}

TEST(SurfaceMapTest, SamplesTexelCentresAndWrapsAroundTheDateLine) {
  const auto map = compassMap();
  expectColour(map->at(5, 0), kRed);
  expectColour(map->at(95, -20), kGreen);
  expectColour(map->at(-85, 10), kBlue);
  expectColour(map->at(0, 85), kWhite);
  // Halfway between the texels at 25° (red) and 35° (grey).
  expectColour(map->at(30, 0), mix(kRed, kGrey, 0.5f));
  expectColour(map->at(180, 0), map->at(-180, 0));
  expectColour(map->at(190, 0), map->at(-170, 0));
}

TEST(SurfaceMapTest, TheFacingLongitudeLiesAtTheDiscCentreWithEastToTheRightAndNorthUp) {
  const auto map = compassMap();
  struct Case {
    float facing;
    Vec3 point;  // body frame: +z towards the viewer, +x to the right, −y up
    Colour want;
  };
  const std::vector<Case> cases = {
      {0, {0, 0, 1}, kRed},      {90, {0, 0, 1}, kGreen},   {-90, {0, 0, 1}, kBlue},
      {0, {1, 0, 0}, kGreen},    {0, {-1, 0, 0}, kBlue},    {90, {-1, 0, 0}, kRed},
      {0, {0, -1, 0}, kWhite},   {0, {0, 1, 0}, kGrey},     {180, {0, 0, -1}, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", point " << c.point.x << "," << c.point.y << "," << c.point.z);
    expectColour(mappedSurface(map, c.facing)(c.point).albedo, c.want);
  }
}

TEST(SurfaceMapTest, ARenderedDiscShowsTheMapWhereTheLightFallsAndDarkensTowardsTheTerminator) {
  Canvas canvas(200, 200);
  Body body = mappedBody("fixture", compassMap(), {100, 100}, 80);
  body.light = {0, 0, 1};
  body.regolith = 0;
  paintBody(canvas, body);
  const Colour centre = canvas.at(100, 100), east = canvas.at(175, 100), north = canvas.at(100, 25);
  EXPECT_GT(centre.r, 0.5f);
  EXPECT_LT(centre.g + centre.b, 0.1f);
  EXPECT_GT(east.g, east.r + east.b);
  EXPECT_GT(north.b, 0.2f);  // white
  EXPECT_GT(north.r, 0.2f);
  // Lit from the side, the far half falls into night.
  Canvas side(200, 200);
  body.light = {-1, 0, 0.05f};
  paintBody(side, body);
  EXPECT_GT(side.at(40, 100).r, 0.1f);
  EXPECT_LT(side.at(160, 100).luma(), 0.02f);
}

TEST(SurfaceMapTest, TheImportedMoonMapShowsTheNearSideAtLongitudeZero) {
  // The near side's dark maria make it darker on average than the highland far side.
  const auto moon = SurfaceMap::load("content/surfaces/moon.jpg");
  const auto meanLuma = [&](float from, float to) {
    float sum = 0;
    int n = 0;
    for (float lon = from; lon <= to; lon += 2)
      for (float lat = -40; lat <= 40; lat += 2, ++n) sum += moon->at(lon, lat).luma();
    return sum / n;
  };
  EXPECT_LT(meanLuma(-60, 60), meanLuma(120, 240) * 0.85f);
}

TEST(SurfaceMapTest, AMappedWorldRendersTheSameBytesEveryTime) {
  const std::vector<Subject> records = loadRecordSubjects(NOCTAVIA_CATALOGUE_FILE, "content");
  for (const std::string_view id : {"saturn", "hyperion"}) {
    SCOPED_TRACE(id);
    const auto subject = std::find_if(records.begin(), records.end(), [&](const Subject& s) { return s.name == id; });
    ASSERT_NE(subject, records.end());
    const Bytes first = renderPicture(*subject);
    EXPECT_EQ(renderPicture(*subject), first);
  }
}

// Every row of the provenance table names a record, a licence that allows redistribution with
// credit, and a file that the picture run ships: a photograph byte for byte, a surface map as
// the picture of its record.
TEST(ProvenanceTest, EveryListedPictureShipsUnderAnAllowedLicence) {
  std::ifstream in("content/provenance.json");
  ASSERT_TRUE(in);
  const json table = json::parse(in);
  const std::vector<Subject> records = loadRecordSubjects(NOCTAVIA_CATALOGUE_FILE, "content");
  std::map<std::string, Subject> byId;
  for (const Subject& s : records) byId.emplace(s.name, s);

  const std::regex allowed(R"(Public domain|CC0 1\.0|CC BY(-SA)?( [0-9]\.[0-9])?|Used with permission)");
  std::set<std::string> ids;
  std::vector<Subject> shipped;
  for (const json& row : table) {
    const std::string id = row.at("id");
    SCOPED_TRACE(id);
    EXPECT_TRUE(ids.insert(id).second) << "listed twice";
    ASSERT_TRUE(byId.contains(id)) << "names no record";
    const std::string license = row.at("license");
    EXPECT_TRUE(std::regex_match(license, allowed)) << license;
    if (license == "Used with permission") {
      EXPECT_TRUE(row.contains("permission"));
    }
    if (license.starts_with("CC")) {
      EXPECT_TRUE(row.value("licenseUrl", "").starts_with("https://creativecommons.org/"));
    }
    const std::string kind = row.at("kind"), file = row.at("file");
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    if (kind == "photograph") {
      EXPECT_EQ(file, "content/images/" + id + ".jpg");
    } else {
      ASSERT_EQ(kind, "surface map");
      EXPECT_EQ(byId[id].surfaceMap, fs::path("content/surfaces/" + id + ".jpg"));
    }
    shipped.push_back(byId[id]);
  }

  const ScratchDir scratch{"real_pictures_test"};
  const fs::path& out = scratch.path();
  writePictures(shipped, "content/images", out, 2);
  for (const json& row : table) {
    const std::string id = row.at("id");
    SCOPED_TRACE(id);
    const Bytes bytes = readFile(out / (id + ".jpg"));
    const Pixels8 picture = decodeImage(bytes);
    EXPECT_GE(picture.width, 240);
    if (row.at("kind") == "photograph") {
      EXPECT_EQ(bytes, readFile(row.at("file").get<std::string>()));
      EXPECT_LE(picture.width, 720);
      // The picture's encoding is the one the pack lists for its name.
      const bool webp = bytes.size() > 12 && bytes[8] == 'W' && bytes[9] == 'E';
      EXPECT_EQ(webp, pictureFormat(id) == PictureFormat::Webp);
    } else {
      // The map, not the drawing of the same world, makes the picture.
      Subject drawn = byId[id];
      drawn.surfaceMap.clear();
      EXPECT_NE(bytes, renderPicture(drawn));
    }
  }
}

}  // namespace
}  // namespace imagery
