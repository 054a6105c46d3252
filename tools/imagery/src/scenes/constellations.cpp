// Constellations as a star chart: the stars at their sky positions, sized by brightness and
// joined by the figure's lines, over a faint grid of right ascension and declination.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "galaxies.h"
#include "sky.h"

namespace imagery {
namespace {

struct ChartStar {
  float ra;    // hours
  float dec;   // degrees
  float mag;   // apparent magnitude
};

struct Figure {
  std::vector<ChartStar> stars;
  std::vector<std::pair<int, int>> lines;  // indices into stars
};

// The brighter stars of each figure and its traditional lines: J2000 right ascension (hours),
// declination (degrees) and visual magnitude, rounded from the Yale Bright Star Catalogue
// (5th revised edition, Hoffleit and Warren, 1991).
const std::map<std::string, Figure, std::less<>>& figures() {
  static const std::map<std::string, Figure, std::less<>> kFigures = {
      // Orion: shoulders, belt, knees, head, the sword below the belt, the raised club and the
      // shield (or lion's pelt) held out to the west.
      {"orionconst", {{{5.919f, 7.41f, 0.5f},   {5.242f, -8.20f, 0.1f},  {5.419f, 6.35f, 1.6f},   {5.533f, -0.30f, 2.2f},
                       {5.604f, -1.20f, 1.7f},  {5.679f, -1.94f, 1.8f},  {5.796f, -9.67f, 2.1f},  {5.585f, 9.93f, 3.4f},
                       {5.590f, -5.91f, 2.8f},  {5.588f, -5.39f, 4.0f},  {5.591f, -4.84f, 4.6f},  {6.039f, 9.65f, 4.1f},
                       {6.198f, 14.21f, 4.5f},  {6.126f, 14.77f, 4.4f},  {5.906f, 20.28f, 4.4f},  {6.065f, 20.14f, 4.6f},
                       {4.830f, 6.96f, 3.2f},   {4.843f, 8.90f, 4.4f},   {4.915f, 10.15f, 4.6f},  {4.853f, 5.61f, 3.7f},
                       {4.904f, 2.44f, 3.7f},   {4.976f, 1.71f, 4.5f}},
                      {{0, 7}, {7, 2}, {0, 5}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {3, 1}, {4, 9}, {9, 8}, {10, 9},
                       {0, 11}, {11, 13}, {13, 12}, {12, 14}, {14, 15}, {2, 16}, {16, 17}, {17, 18}, {16, 19},
                       {19, 20}, {20, 21}}}},
      {"ursamajor", {{{11.06f, 61.75f, 1.8f}, {11.03f, 56.38f, 2.4f}, {11.9f, 53.69f, 2.4f}, {12.26f, 57.03f, 3.3f},
                      {12.9f, 55.96f, 1.8f}, {13.4f, 54.93f, 2.2f}, {13.79f, 49.31f, 1.9f}, {9.53f, 51.68f, 3.2f},
                      {8.5f, 60.72f, 3.4f}, {11.16f, 44.5f, 3.0f}, {10.37f, 41.5f, 3.1f}},
                     {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 4}, {4, 5}, {5, 6}, {0, 8}, {1, 7}, {2, 9}, {9, 10}}}},
      {"ursaminor", {{{2.53f, 89.26f, 2.0f}, {17.54f, 86.59f, 4.4f}, {16.77f, 82.04f, 4.2f}, {15.73f, 77.79f, 4.3f},
                      {14.85f, 74.16f, 2.1f}, {15.35f, 71.83f, 3.0f}, {16.29f, 75.76f, 5.0f}},
                     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 3}}}},
      {"cassiopeia", {{{0.15f, 59.15f, 2.3f}, {0.68f, 56.54f, 2.2f}, {0.95f, 60.72f, 2.2f}, {1.43f, 60.24f, 2.7f},
                       {1.91f, 63.67f, 3.4f}},
                      {{0, 1}, {1, 2}, {2, 3}, {3, 4}}}},
      {"aries", {{{2.12f, 23.46f, 2.0f}, {1.91f, 20.81f, 2.6f}, {1.89f, 19.29f, 3.9f}, {2.83f, 27.26f, 3.6f}},
                 {{3, 0}, {0, 1}, {1, 2}}}},
      {"taurus", {{{4.6f, 16.51f, 0.9f}, {5.44f, 28.61f, 1.7f}, {5.63f, 21.14f, 3.0f}, {4.33f, 15.63f, 3.7f},
                   {4.38f, 17.54f, 3.8f}, {4.48f, 19.18f, 3.5f}, {4.48f, 15.87f, 3.4f}, {4.01f, 12.49f, 3.4f},
                   {3.41f, 9.03f, 3.6f}, {3.79f, 24.11f, 2.9f}},
                  {{0, 2}, {5, 1}, {3, 4}, {4, 5}, {3, 6}, {6, 0}, {3, 7}, {7, 8}}}},
      {"gemini", {{{7.58f, 31.89f, 1.6f}, {7.76f, 28.03f, 1.1f}, {6.63f, 16.4f, 1.9f}, {6.73f, 25.13f, 3.0f},
                   {6.38f, 22.51f, 2.9f}, {7.34f, 21.98f, 3.5f}, {7.07f, 20.57f, 3.9f}, {7.19f, 30.25f, 4.4f},
                   {7.43f, 27.8f, 3.8f}, {7.3f, 16.54f, 3.6f}, {6.25f, 22.51f, 3.3f}, {6.75f, 12.9f, 3.4f}},
                  {{0, 7}, {7, 3}, {3, 4}, {4, 10}, {1, 8}, {8, 5}, {5, 6}, {6, 2}, {5, 9}, {9, 11}, {7, 8}}}},
      {"cancer", {{{8.97f, 11.86f, 4.3f}, {8.74f, 18.15f, 3.9f}, {8.72f, 21.47f, 4.7f}, {8.28f, 9.19f, 3.5f},
                   {8.78f, 28.76f, 4.0f}},
                  {{3, 1}, {1, 0}, {1, 2}, {2, 4}}}},
      {"leo", {{{10.14f, 11.97f, 1.4f}, {10.12f, 16.76f, 3.5f}, {10.33f, 19.84f, 2.0f}, {10.28f, 23.42f, 3.4f},
                {9.88f, 26.01f, 3.9f}, {9.76f, 23.77f, 3.0f}, {11.24f, 20.52f, 2.6f}, {11.24f, 15.43f, 3.3f},
                {11.82f, 14.57f, 2.1f}},
               {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {2, 6}, {6, 8}, {8, 7}, {7, 0}, {6, 7}}}},
      {"virgo", {{{13.42f, -11.16f, 1.0f}, {12.69f, -1.45f, 2.7f}, {13.04f, 10.96f, 2.8f}, {12.93f, 3.4f, 3.4f},
                  {13.58f, -0.6f, 3.4f}, {11.84f, 1.76f, 3.6f}, {12.33f, -0.67f, 3.9f}, {14.27f, -6.0f, 4.1f},
                  {14.77f, 1.89f, 3.7f}},
                 {{5, 6}, {6, 1}, {1, 3}, {3, 2}, {1, 0}, {3, 4}, {4, 7}, {4, 8}}}},
      {"libra", {{{14.85f, -16.04f, 2.8f}, {15.28f, -9.38f, 2.6f}, {15.07f, -25.28f, 3.3f}, {15.59f, -14.79f, 3.9f},
                  {15.62f, -28.14f, 3.6f}, {15.64f, -29.78f, 3.7f}},
                 {{0, 1}, {1, 3}, {3, 0}, {0, 2}, {3, 4}, {4, 5}}}},
      {"scorpius", {{{16.49f, -26.43f, 1.0f}, {16.35f, -25.59f, 2.9f}, {16.6f, -28.22f, 2.8f}, {16.01f, -22.62f, 2.3f},
                     {16.09f, -19.81f, 2.6f}, {15.98f, -26.11f, 2.9f}, {15.95f, -29.21f, 3.9f}, {16.84f, -34.29f, 2.3f},
                     {16.86f, -38.05f, 3.0f}, {16.9f, -42.36f, 3.6f}, {17.2f, -43.24f, 3.3f}, {17.62f, -43.0f, 1.9f},
                     {17.79f, -40.13f, 3.0f}, {17.71f, -39.03f, 2.4f}, {17.56f, -37.1f, 1.6f}, {17.51f, -37.3f, 2.7f}},
                    {{4, 3}, {3, 5}, {5, 6}, {3, 1}, {1, 0}, {0, 2}, {2, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11},
                     {11, 12}, {12, 13}, {13, 14}, {14, 15}}}},
      {"sagittarius", {{{18.4f, -34.38f, 1.8f}, {18.92f, -26.3f, 2.1f}, {19.04f, -29.88f, 2.6f}, {18.35f, -29.83f, 2.7f},
                        {18.47f, -25.42f, 2.8f}, {18.1f, -30.42f, 3.0f}, {18.76f, -26.99f, 3.2f}, {19.12f, -27.67f, 3.3f},
                        {19.16f, -21.02f, 2.9f}, {18.29f, -36.76f, 3.1f}},
                       {{5, 3}, {5, 0}, {3, 0}, {3, 4}, {4, 6}, {3, 6}, {6, 2}, {2, 0}, {6, 1}, {1, 7}, {7, 2}, {1, 8}, {0, 9}}}},
      {"capricorn", {{{20.3f, -12.51f, 3.6f}, {20.35f, -14.78f, 3.1f}, {20.77f, -25.27f, 4.1f}, {20.86f, -26.92f, 4.1f},
                      {21.44f, -22.41f, 3.7f}, {21.67f, -16.66f, 3.7f}, {21.78f, -16.13f, 2.9f}, {21.1f, -17.23f, 4.1f},
                      {21.37f, -16.83f, 4.3f}},
                     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {6, 5}, {5, 8}, {8, 7}, {7, 0}}}},
      {"aquarius", {{{21.53f, -5.57f, 2.9f}, {22.1f, -0.32f, 3.0f}, {22.91f, -15.82f, 3.3f}, {22.48f, -0.02f, 3.7f},
                     {22.59f, -0.12f, 4.0f}, {22.36f, -1.39f, 3.8f}, {22.88f, -7.58f, 3.7f}, {20.79f, -9.5f, 3.8f},
                     {22.28f, -7.78f, 4.2f}, {22.83f, -13.59f, 4.0f}, {23.16f, -21.17f, 3.7f}, {23.24f, -6.05f, 4.2f}},
                    {{7, 0}, {0, 1}, {1, 5}, {5, 3}, {3, 4}, {1, 8}, {8, 6}, {6, 11}, {6, 9}, {9, 2}, {2, 10}}}},
      {"pisces", {{{1.52f, 15.35f, 3.6f}, {2.03f, 2.76f, 3.8f}, {1.75f, 9.16f, 4.3f}, {1.05f, 7.89f, 4.3f},
                   {0.81f, 7.59f, 4.4f}, {23.99f, 6.86f, 4.0f}, {23.67f, 5.63f, 4.1f}, {23.47f, 6.38f, 4.3f},
                   {23.29f, 3.28f, 3.7f}, {23.45f, 1.26f, 4.9f}, {23.7f, 1.78f, 4.5f}, {1.69f, 5.49f, 4.4f},
                   {1.19f, 30.09f, 4.5f}, {1.23f, 24.58f, 4.7f}, {1.19f, 21.03f, 4.6f}},
                  {{8, 7}, {7, 6}, {6, 10}, {10, 9}, {9, 8}, {6, 5}, {5, 4}, {4, 3}, {3, 11}, {11, 1}, {1, 2}, {2, 0},
                   {0, 14}, {14, 13}, {13, 12}}}},
  };
  return kFigures;
}

// The class pictures chart a stretch of sky with several figures.
const std::map<std::string, std::vector<std::string>, std::less<>> kCharts = {
    {"constellations", {"orionconst", "taurus", "gemini"}},
    {"zodiac", {"gemini", "cancer", "leo"}},
    {"nonzodiac", {"ursamajor", "ursaminor", "cassiopeia"}},
};

Vec3 unitVector(float raHours, float decDegrees) {
  const float ra = raHours * kTau / 24.0f, dec = decDegrees * kPi / 180.0f;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// Stereographic projection about `centre`, north up and east to the left as on the sky.
struct Projection {
  Vec3 centre, east, north;
  explicit Projection(Vec3 c) : centre(normalize(c)) {
    const Vec3 pole{0, 0, 1};
    east = normalize(cross(pole, centre));
    if (east.length() < 0.5f) east = {0, 1, 0};
    north = cross(centre, east);
  }
  Vec2 operator()(Vec3 p) const {
    const float k = 2.0f / (1.0f + dot(p, centre));
    return {-dot(p, east) * k, -dot(p, north) * k};
  }
};

}  // namespace

// The brightest galaxies of the Virgo Cluster, drawn in the constellation's picture since the id
// names both: J2000 position (hours, degrees) and a drawn size (layout px).
struct ChartGalaxy {
  float ra, dec, size;
  bool elliptical;
};
constexpr ChartGalaxy kVirgoCluster[] = {
    {12.514f, 12.39f, 16, true},  {12.441f, 12.95f, 12, true}, {12.418f, 12.89f, 11, true},
    {12.496f, 8.00f, 14, true},   {12.728f, 11.55f, 12, true}, {12.629f, 11.82f, 10, false},
    {12.594f, 12.56f, 9, true},   {12.614f, 13.16f, 11, false}, {12.700f, 11.65f, 9, true},
    {12.314f, 14.42f, 10, false}, {12.382f, 15.82f, 12, false}, {12.533f, 14.42f, 11, false},
    {12.591f, 14.50f, 9, false},  {12.230f, 14.90f, 10, false}, {12.366f, 4.47f, 10, false},
    {12.666f, -11.62f, 12, false},
};

void paintConstellation(Scene& scene) {
  SkyStyle sky;
  sky.tint = hex(0x1a2238);
  sky.stars = 1.1f;
  paintSky(scene, sky);
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;

  std::vector<Figure> chart;
  if (const auto found = kCharts.find(scene.subject.name); found != kCharts.end()) {
    for (const std::string& name : found->second) chart.push_back(figures().at(name));
  } else if (const auto figure = figures().find(scene.subject.name); figure != figures().end()) {
    chart.push_back(figure->second);
  } else {
    // Unknown: a plausible figure seeded from the name.
    Rng rng = scene.rng.fork(0xc0);
    Figure f;
    for (int i = 0; i < 7; ++i) f.stars.push_back({rng.range(0, 2.0f), rng.range(-15, 15), rng.range(1.0f, 4.5f)});
    for (int i = 0; i + 1 < 7; ++i) f.lines.push_back({i, i + 1});
    chart.push_back(f);
  }

  if (scene.is("virgo")) {
    // Stretch the chart to take in the cluster, north of the figure.
    Figure cluster;
    for (const ChartGalaxy& g : kVirgoCluster) cluster.stars.push_back({g.ra, g.dec, 9.0f});
    chart.push_back(cluster);
  }
  Vec3 middle{};
  for (const Figure& f : chart)
    for (const ChartStar& s : f.stars) middle = middle + unitVector(s.ra, s.dec);
  const Projection project(middle);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Figure& f : chart)
    for (const ChartStar& s : f.stars) {
      const Vec2 p = project(unitVector(s.ra, s.dec));
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  const float scale = std::min(canvas.width() * 0.72f / std::max(maxX - minX, 1e-3f), canvas.height() * 0.72f / std::max(maxY - minY, 1e-3f));
  const Vec2 mid{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
  const auto place = [&](Vec3 p) { return scene.centre + (project(p) - mid) * scale; };

  // A faint coordinate grid through the same projection.
  Mask grid(canvas.width(), canvas.height());
  const float decCentre = std::asin(std::clamp(normalize(middle).z, -1.0f, 1.0f)) * 180.0f / kPi;
  const float raCentre = std::atan2(middle.y, middle.x) * 24.0f / kTau;
  for (int k = -6; k <= 6; ++k) {
    std::vector<Vec2> ra, dec;
    const float d0 = std::round(decCentre / 10.0f) * 10.0f + k * 10.0f;
    const float r0 = std::round(raCentre) + k;
    for (int i = -40; i <= 40; ++i) {
      if (std::fabs(d0) < 89.0f) dec.push_back(place(unitVector(raCentre + i * 0.15f, d0)));
      ra.push_back(place(unitVector(r0, std::clamp(decCentre + i * 2.0f, -89.0f, 89.0f))));
    }
    grid.polyline(dec, 1.0f * u);
    grid.polyline(ra, 1.0f * u);
  }
  grid.paint(canvas, palette::kInkFaint, 0.22f);

  // The figure: lines glowing softly, stopping short of each star.
  Mask halo(canvas.width(), canvas.height()), lines(canvas.width(), canvas.height());
  for (const Figure& f : chart)
    for (const auto& [a, b] : f.lines) {
      const Vec2 pa = place(unitVector(f.stars[a].ra, f.stars[a].dec));
      const Vec2 pb = place(unitVector(f.stars[b].ra, f.stars[b].dec));
      const Vec2 dir = normalize(pb - pa);
      const float gap = 11.0f * u;
      if ((pb - pa).length() < gap * 2.5f) continue;
      lines.line(pa + dir * gap, pb - dir * gap, 3.4f * u);
      halo.line(pa + dir * gap, pb - dir * gap, 12.0f * u);
    }
  if (scene.is("virgo"))
    for (const ChartGalaxy& g : kVirgoCluster) {
      GalaxyStyle style;
      style.centre = place(unitVector(g.ra, g.dec));
      style.radius = g.size * u;
      style.elliptical = g.elliptical;
      style.inclination = 0.9f;
      style.angle = g.ra * 7.0f;
      style.brightness = 1.4f;
      style.seed = static_cast<std::uint64_t>(g.ra * 1000 + g.dec * 10);
      paintGalaxyShape(canvas, style);
    }
  halo.paint(canvas, palette::kAmber, 0.16f, Blend::Add);
  lines.paint(canvas, palette::kAmber, 0.95f);
  Rng rng = scene.rng.fork(0x57);
  for (const Figure& f : chart)
    for (const ChartStar& s : f.stars) {
      if (s.mag > 8) continue;  // a placeholder for something else drawn at that place
      const float b = std::clamp(std::pow(10.0f, -0.4f * (s.mag - 1.5f)), 0.25f, 3.0f);
      const Colour colour = mix(fieldStarColour(rng), grey(1.0f), 0.3f);
      const Vec2 at = place(unitVector(s.ra, s.dec));
      glow(canvas, at, (4.0f + 3.0f * b) * u, colour * (0.4f * b), 1.6f);
      Mask dot(canvas.width(), canvas.height());
      dot.disc(at, (2.5f + 2.2f * b) * u);
      dot.paint(canvas, mix(colour, grey(1.0f), 0.6f) * 1.2f);
      pointStar(canvas, at, 0.8f + b * 0.6f, colour, u, b > 1.5f ? 1.0f : 0.0f);
    }
}

}  // namespace imagery
