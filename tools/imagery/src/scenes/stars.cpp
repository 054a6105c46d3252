// Stars: a glowing disc, its colour set by spectral type or temperature, with granulation,
// limb darkening and a corona; brown dwarfs as banded, self-lit balls; white dwarfs as points.
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stars.h"

#include "body.h"
#include "sky.h"
#include "surfaces.h"
#include "worlds.h"

namespace imagery {
namespace {

enum class Size { WhiteDwarf, BrownDwarf, RedDwarf, Dwarf, Giant, Supergiant };

struct StarLook {
  float kelvin = 5800;
  Size size = Size::Dwarf;
};

// Spectral types of the catalogue's stars, used when the record text gives none.
const std::map<std::string, std::string, std::less<>> kSpectralTypes = {
    {"sun", "G2V"},           {"betelgeuse", "M2Ia"},      {"stephenson", "M6Ia"},   {"proxima", "M5.5V"},
    {"sirius", "A1V"},        {"polaris", "F7Ib"},         {"antares", "M1.5Iab"},   {"uyscuti", "M4Ia"},
    {"vycanismajoris", "M5Ia"}, {"rigel", "B8Ia"},         {"deneb", "A2Ia"},        {"aldebaran", "K5III"},
    {"arcturus", "K1.5III"},  {"canopus", "A9II"},         {"pollux", "K0III"},      {"mira", "M7III"},
    {"etacarinae", "O5Ia"},   {"rhocassiopeiae", "G2Ia"},  {"pistolstar", "O9Ia"},   {"r136a1", "O2Ia"},
    {"mucephei", "M2Ia"},     {"nmlcygni", "M6Ia"},        {"gacrux", "M3.5III"},    {"alnilam", "B0Ia"},
    {"lasuperba", "C5II"},    {"westerlund126", "M5Ia"},   {"alphacentauria", "G2V"}, {"alphacentaurib", "K1V"},
    {"barnardsstar", "M4V"},  {"wolf359", "M6V"},          {"siriusb", "DA2"},       {"procyona", "F5IV"},
    {"procyonb", "DQZ"},      {"tauceti", "G8V"},          {"epsiloneridani", "K2V"}, {"61cygni", "K5V"},
    {"vanmaanensstar", "DZ8"}, {"luhman16", "L7.5"},       {"wise0855", "Y4"},       {"teide1", "M8V"},
    {"gliese581", "M3V"},     {"trappist1", "M8V"},        {"ross128", "M4V"},       {"kapteynsstar", "M1V"},
    {"40eridanib", "DA4"},    {"gliese229b", "T7"},        {"dwarf", "M4V"},         {"primary", "G5V"},
    {"stars", "K4III"},
};

// Surface temperature at the start of each class and at its subclass 9.
float classTemperature(char letter, float subclass) {
  struct Span {
    char letter;
    float hot, cool;
  };
  static constexpr Span kSpans[] = {{'O', 45000, 31000}, {'B', 30000, 10500}, {'A', 9800, 7400},
                                    {'F', 7200, 6050},   {'G', 5950, 5300},   {'K', 5200, 3900},
                                    {'M', 3800, 2400},   {'L', 2250, 1350},   {'T', 1300, 550},
                                    {'Y', 500, 300},     {'C', 3100, 2600},   {'S', 3400, 2800}};
  for (const Span& span : kSpans)
    if (span.letter == letter) return mix(span.hot, span.cool, std::clamp(subclass, 0.0f, 9.0f) / 9.0f);
  return 5800;
}

std::optional<StarLook> fromSpectralType(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i >= text.size()) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  if (letter == 'D') return StarLook{15000, Size::WhiteDwarf};
  if (std::string_view("OBAFGKMLTYCS").find(letter) == std::string_view::npos) return std::nullopt;
  float subclass = 5;
  if (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) subclass = text[i + 1] - '0';
  StarLook look{classTemperature(letter, subclass), Size::Dwarf};
  const std::string_view rest = text.substr(i + 1);
  if (letter == 'L' || letter == 'T' || letter == 'Y') look.size = Size::BrownDwarf;
  else if (rest.find("Ia") != std::string_view::npos || rest.find("Ib") != std::string_view::npos) look.size = Size::Supergiant;
  else if (rest.find("III") != std::string_view::npos || rest.find("II") != std::string_view::npos) look.size = Size::Giant;
  else if (letter == 'M') look.size = Size::RedDwarf;
  return look;
}

StarLook lookOf(const Subject& subject) {
  std::optional<StarLook> look;
  if (const auto type = subject.fact("spectral")) look = fromSpectralType(*type);
  if (!look)
    if (const auto found = kSpectralTypes.find(subject.name); found != kSpectralTypes.end())
      look = fromSpectralType(found->second);
  if (!look) look = StarLook{subject.subLabel == "Giant Stars" ? 4000.0f : 5000.0f,
                             subject.subLabel == "Giant Stars" ? Size::Giant : Size::Dwarf};
  // The record's own words for the star's kind settle its size.
  if (const auto type = subject.fact("type")) {
    std::string kind;
    for (unsigned char c : *type) kind += static_cast<char>(std::tolower(c));
    if (kind.find("white dwarf") != std::string::npos) look->size = Size::WhiteDwarf;
    else if (kind.find("brown dwarf") != std::string::npos) look->size = Size::BrownDwarf;
    else if (kind.find("hypergiant") != std::string::npos || kind.find("supergiant") != std::string::npos ||
             kind.find("wolf") != std::string::npos || kind.find("luminous blue") != std::string::npos)
      look->size = Size::Supergiant;
    else if (kind.find("giant") != std::string::npos) look->size = Size::Giant;
    else if (kind.find("red dwarf") != std::string::npos) look->size = Size::RedDwarf;
  }
  if (subject.subLabel == "Giant Stars" && look->size < Size::Giant) look->size = Size::Giant;
  // A temperature in the record text, when given in kelvin, sets the colour exactly.
  const auto kelvin = subject.number("temperature");
  if (kelvin && subject.fact("temperature")->find('K') != std::string::npos && *kelvin > 300 && *kelvin < 100000)
    look->kelvin = *kelvin;
  return *look;
}

struct DiscStyle {
  float cells = 12;        // granulation scale
  float mottling = 0.12f;  // contrast of the granulation
  float spots = 0;         // sunspot cover
  float corona = 1.0f;
  float rays = 0.6f;
};

void starDisc(Scene& scene, Vec2 centre, float radius, Colour colour, const DiscStyle& style, std::uint64_t seed) {
  Canvas& canvas = scene.canvas;
  const Noise noise(seed);
  const Colour core = mix(colour, grey(1.0f), 0.12f) * 1.12f;
  const Colour limb = colour * Colour{1.0f, 0.8f, 0.66f};
  const float reach = radius * 3.2f;
  const int x0 = std::max(0, static_cast<int>(centre.x - reach)), x1 = std::min(canvas.width() - 1, static_cast<int>(centre.x + reach));
  const int y0 = std::max(0, static_cast<int>(centre.y - reach)), y1 = std::min(canvas.height() - 1, static_cast<int>(centre.y + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - centre;
      const float r = d.length() / radius;
      Colour& px = canvas.at(x, y);
      if (r > 1.0f - 1.0f / radius) {
        // Corona: bright close in, streaked by rays, fading far out.
        const float angle = std::atan2(d.y, d.x);
        const float ray = noise.fbm(std::cos(angle) * 3.0f + 10, std::sin(angle) * 3.0f + 10, 4);
        const float out = std::max(r - 1.0f, 0.0f);
        const float light = style.corona * (0.38f * std::exp(-out * 9.0f) +
                                            0.2f * std::exp(-out * 2.4f) * (1.0f + style.rays * 2.0f * std::max(ray, 0.0f)));
        px += mix(colour, grey(1.0f), 0.2f) * light;
      }
      if (r < 1.0f) {
        const float mu = std::sqrt(1.0f - r * r);
        const Vec3 p{d.x / radius, d.y / radius, mu};
        const float granules = noise.fbm(p * style.cells, 4);
        float brightness = (1.0f - 0.3f * (1.0f - mu) - 0.15f * (1.0f - mu) * (1.0f - mu)) * (1.0f + granules * style.mottling);
        if (style.spots > 0) {
          const float spot = noise.fbm(p * 2.6f + Vec3{4, 4, 4}, 4) + 0.3f * noise.fbm(p * 8.0f, 2);
          brightness *= 1.0f - 0.45f * smoothstep(0.72f - style.spots, 0.78f - style.spots, spot) -
                        0.45f * smoothstep(0.8f - style.spots, 0.83f - style.spots, spot);
        }
        const Colour surface = mix(limb, core, std::pow(mu, 0.7f)) * brightness;
        px = mix(px, surface, clamp01((1.0f - r) * radius + 0.5f));
      }
    }
  glow(canvas, centre, radius * 1.4f, colour * (0.12f * style.corona), 1.3f);
}

// A star too small to show a disc: a blinding point with spikes.
void pointLight(Scene& scene, Vec2 at, float size, Colour colour) {
  glow(scene.canvas, at, size * 0.5f, grey(1.0f) * 3.0f, 2.0f);
  glow(scene.canvas, at, size * 2.0f, colour * 0.9f, 1.5f);
  glow(scene.canvas, at, size * 9.0f, colour * 0.18f, 1.2f);
  pointStar(scene.canvas, at, 2.5f, mix(colour, grey(1.0f), 0.5f), scene.unit, 4.0f);
}

// A cool, dusty envelope blown off a red giant.
void dustShell(Scene& scene, Vec2 centre, float radius, Colour colour, float strength) {
  Canvas& canvas = scene.canvas;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - centre;
      const float r = d.length() / radius;
      if (r < 0.9f || r > 3.2f) continue;
      const float n = scene.noise.fbm(d.x / radius * 1.6f + 3, d.y / radius * 1.6f + 7, 5);
      const float shell = std::exp(-(r - 1.2f) * 1.6f) * std::max(0.0f, n + 0.35f);
      canvas.at(x, y) += colour * (shell * strength);
    }
}

void brownDwarf(Scene& scene, Vec2 centre, float radius, float kelvin, std::uint64_t seed) {
  // Clouds in bands, lit from within: warm red for the warmer ones, deep maroon for the coldest.
  const float t = clamp01((kelvin - 300.0f) / 2000.0f);
  const Colour base = mix(hex(0x4a2622), hex(0xb0483a), t), cool = mix(hex(0x2c1818), hex(0x7a3a4a), t);
  BandStyle bands;
  for (int i = 0; i < 11; ++i) bands.colours.push_back(mix(cool, base, (i % 2) ? 0.35f : 0.9f));
  bands.turbulence = 1.3f;
  Body body;
  body.centre = centre;
  body.radius = radius;
  body.orientation = orientation(0.25f, 0.2f, 0.0f);
  const Surface clouds = bandedSurface(bands, seed);
  body.surface = [clouds](Vec3 p) {
    SurfacePoint s = clouds(p);
    s.emission = s.albedo * 0.55f;
    return s;
  };
  body.lightColour = mix(base, grey(1.0f), 0.3f);
  body.limbDarkening = 0.8f;
  body.atmosphere = Atmosphere{base * 0.8f, 0.2f, 0.05f, 0.6f};
  glow(scene.canvas, centre, radius * 1.3f, base * 0.1f, 1.5f);
  paintBody(scene.canvas, body);
}

// Little worlds along faint orbits beside their star.
void planetarySystem(Scene& scene, Vec2 star, int planets, Colour light) {
  Canvas& canvas = scene.canvas;
  Rng rng = scene.rng.fork(0x91a);
  Mask mask(canvas.width(), canvas.height());
  for (int i = 0; i < planets; ++i) {
    const float a = (150.0f + 42.0f * i) * scene.unit;
    mask.ellipseOutline(star, a, a * 0.22f, -0.12f, 1.0f * scene.unit);
  }
  mask.paint(canvas, palette::kInkFaint, 0.45f);
  for (int i = 0; i < planets; ++i) {
    const float a = (150.0f + 42.0f * i) * scene.unit;
    const float angle = rng.range(0.3f, 2.6f) * (i % 2 ? 1.0f : -1.0f);
    const Vec2 at = star + rotate({std::cos(angle) * a, std::sin(angle) * a * 0.22f}, -0.12f);
    Body planet;
    planet.centre = at;
    planet.radius = rng.range(6.0f, 11.0f) * scene.unit;
    planet.light = {star.x - at.x, star.y - at.y, 40.0f * scene.unit};
    planet.lightColour = light;
    const Colour tone = mix(hex(0x8a7a6a), hex(0x6a8ab0), rng.uniform());
    planet.surface = [tone](Vec3) { return SurfacePoint{tone}; };
    paintBody(canvas, planet);
  }
}


// ---- Portraits ------------------------------------------------------------------------------
// Each star is drawn at its real size against a body everyone knows, with what it is known for.

// The body drawn beside a star at the star's own scale.
enum class Yardstick { None, Sun, Earth, Jupiter, Orbits };

// What a star is known for, drawn around it.
enum class Mark {
  None, Sunspots, Flares, Dimming, Homunculus, Pistol, RedCluster, YoungCluster, Tarantula, YellowHaze,
  BlueHaze, RedHaze, Tail, Shells, Cocoon, Outflow, Trails, ProperMotion, Debris, TwoBelts, Hyades, Belt,
  Cross, Pleiades, GalacticOrbit, CarbonDust, StarCloud,
};

struct Companion {
  const char* type;  // spectral type
  float size;        // drawn radius, layout px; 0 draws a point of light
  Vec2 at;           // layout px from the picture's centre
};

struct Portrait {
  float radius;             // solar radii (published values, rounded)
  Vec2 at;                  // the star's centre, layout px from the picture's centre
  float size;               // the star's drawn radius, layout px
  Yardstick yardstick = Yardstick::None;
  Vec2 yardstickAt{};
  Mark mark = Mark::None;
  int planets = 0;
  std::vector<Companion> companions = {};
};

// Radii of the yardsticks and of the planets' orbits, in solar radii.
constexpr float kEarthRadius = 0.00916f, kJupiterRadius = 0.1005f;
constexpr float kOrbits[] = {83.2f, 155.5f, 215.0f, 327.6f, 1118.0f, 2051.0f, 4126.0f};

const std::map<std::string, Portrait, std::less<>>& portraits() {
  using Y = Yardstick;
  static const std::map<std::string, Portrait, std::less<>> kPortraits = {
      // The Sun and its neighbours.
      {"sun", {1, {-150, 40}, 270, Y::Earth, {300, -230}, Mark::Sunspots}},
      {"proxima", {0.154f, {190, 40}, 62, Y::Sun, {-640, -40}, Mark::Flares, 2}},
      {"sirius", {1.71f, {-110, 30}, 190, Y::Sun, {280, 200}, Mark::None, 0, {{"DA2", 0, {250, -160}}}}},
      {"alphacentauria", {1.22f, {-150, -20}, 170, Y::Sun, {-360, 230}, Mark::None, 0, {{"K1V", 120, {230, 110}}}}},
      {"alphacentaurib", {0.86f, {170, 70}, 150, Y::Sun, {330, -250}, Mark::None, 0,
                          {{"G2V", 213, {-300, -170}}, {"M5.5V", 0, {-390, 250}}}}},
      {"barnardsstar", {0.196f, {250, 60}, 70, Y::Sun, {-250, -560}, Mark::ProperMotion}},
      {"wolf359", {0.16f, {-200, -90}, 80, Y::Sun, {0, 760}, Mark::Flares}},
      {"siriusb", {0.0084f, {60, 60}, 62, Y::Earth, {230, 60}, Mark::None, 0, {{"A1V", 160, {-330, -220}}}}},
      {"procyona", {2.05f, {40, -30}, 200, Y::Sun, {-340, 220}, Mark::None, 0, {{"DQZ", 0, {330, 180}}}}},
      {"procyonb", {0.0124f, {-130, 90}, 80, Y::Earth, {130, 90}, Mark::None, 0, {{"F5IV", 140, {330, -230}}}}},
      {"tauceti", {0.79f, {140, -90}, 80, Y::None, {}, Mark::Debris, 4}},
      {"epsiloneridani", {0.74f, {120, 40}, 60, Y::None, {}, Mark::TwoBelts, 1}},
      {"61cygni", {0.67f, {-150, 60}, 130, Y::Sun, {310, 230}, Mark::None, 0, {{"K7V", 116, {170, -90}}}}},
      {"vanmaanensstar", {0.011f, {-150, -60}, 60, Y::Earth, {200, 150}, Mark::Debris}},
      {"luhman16", {0.085f, {-170, 0}, 150, Y::Jupiter, {330, 200}, Mark::None, 0, {{"T0.5", 141, {140, -60}}}}},
      {"wise0855", {0.09f, {110, 0}, 190, Y::Jupiter, {-270, -150}}},
      {"teide1", {0.1f, {170, 140}, 110, Y::Jupiter, {400, -180}, Mark::Pleiades}},
      {"gliese581", {0.3f, {-260, -60}, 90, Y::Sun, {-520, 420}, Mark::None, 3}},
      {"trappist1", {0.12f, {-40, 0}, 70, Y::Jupiter, {-300, -200}, Mark::None, 7}},
      {"ross128", {0.197f, {-120, 120}, 110, Y::Sun, {480, -300}, Mark::None, 1}},
      {"kapteynsstar", {0.29f, {200, 150}, 90, Y::None, {}, Mark::GalacticOrbit}},
      {"40eridanib", {0.014f, {-40, 40}, 40, Y::Earth, {60, 150}, Mark::None, 0,
                      {{"K0V", 200, {-380, -260}}, {"M4.5V", 70, {300, -150}}}}},
      {"gliese229b", {0.075f, {210, 80}, 70, Y::Jupiter, {360, 200}, Mark::None, 0, {{"M1V", 280, {-300, -80}}}}},
      // Giants: the Sun shrinks to a bead beside them.
      {"polaris", {37.5f, {0, -120}, 120, Y::Sun, {170, -120}, Mark::Trails, 0, {{"F6V", 0, {60, -40}}}}},
      {"rigel", {79, {130, -80}, 160, Y::Sun, {-70, -80}, Mark::BlueHaze, 0, {{"B9V", 0, {220, 120}}}}},
      {"deneb", {200, {-200, -90}, 200, Y::Sun, {120, 150}, Mark::RedHaze}},
      {"aldebaran", {45, {-230, 120}, 170, Y::Sun, {-10, 120}, Mark::Hyades}},
      {"arcturus", {25, {220, 20}, 200, Y::Sun, {-120, 20}, Mark::ProperMotion}},
      {"canopus", {71, {330, 250}, 330, Y::Sun, {-250, -150}}},
      {"pollux", {9, {-220, -40}, 150, Y::Sun, {-20, -40}, Mark::None, 1}},
      {"mira", {330, {300, 0}, 90, Y::None, {}, Mark::Tail, 0, {{"DA", 0, {340, -30}}}}},
      {"gacrux", {84, {-150, -200}, 100, Y::Sun, {0, -200}, Mark::Cross}},
      {"alnilam", {42, {0, 0}, 110, Y::Sun, {150, 0}, Mark::Belt}},
      {"lasuperba", {307, {-160, 0}, 170, Y::Orbits, {}, Mark::CarbonDust}},
      // Supergiants and hypergiants: the planets' orbits at the same scale.
      {"betelgeuse", {764, {160, -40}, 250, Y::Orbits, {}, Mark::Dimming}},
      {"antares", {680, {-170, 0}, 190, Y::Orbits, {}, Mark::YellowHaze, 0, {{"B2.5V", 0, {250, -130}}}}},
      {"stephenson", {2150, {-300, 100}, 330, Y::Orbits, {}, Mark::RedCluster}},
      {"uyscuti", {909, {0, 400}, 360, Y::Orbits, {}, Mark::StarCloud}},
      {"vycanismajoris", {1420, {200, 60}, 150, Y::Orbits, {}, Mark::Outflow}},
      {"mucephei", {1260, {-230, -90}, 150, Y::Orbits, {}, Mark::Shells}},
      {"nmlcygni", {1400, {150, 60}, 140, Y::Orbits, {}, Mark::Cocoon}},
      {"westerlund126", {1500, {-90, -60}, 120, Y::Orbits, {}, Mark::YoungCluster}},
      {"rhocassiopeiae", {636, {90, 90}, 150, Y::Orbits, {}, Mark::Shells}},
      {"etacarinae", {240, {0, 0}, 10, Y::None, {}, Mark::Homunculus}},
      {"pistolstar", {306, {-60, 40}, 60, Y::None, {}, Mark::Pistol}},
      {"r136a1", {40, {40, -20}, 34, Y::None, {}, Mark::Tarantula}},
  };
  return kPortraits;
}

// A cluster of stars scattered about a point (layout px from the centre).
void clusterAround(Scene& scene, Vec2 at, int count, float spread, const std::vector<Colour>& colours, float big) {
  Rng rng = scene.rng.fork(0xc1a5);
  for (int i = 0; i < count; ++i) {
    const Vec2 p = scene.centre + (at + Vec2{rng.normal(), rng.normal()} * spread) * scene.unit;
    const float b = 0.6f + 2.0f * std::pow(rng.uniform(), 3.0f);
    const Colour c = colours[static_cast<std::size_t>(rng.below(static_cast<int>(colours.size())))];
    if (big > 0 && rng.chance(0.45f)) {
      glow(scene.canvas, p, big * b * scene.unit, c * 0.5f, 1.6f);
      Mask dot(scene.canvas.width(), scene.canvas.height());
      dot.disc(p, big * 0.55f * b * scene.unit);
      dot.paint(scene.canvas, mix(c, grey(1.0f), 0.25f) * 1.1f);
    } else {
      pointStar(scene.canvas, p, b, c, scene.unit, b > 1.8f ? 1.0f : 0.0f);
    }
  }
}

// Gas lit by the stars, as a noisy cloud of one colour: q is in half-heights from the centre.
void haze(Scene& scene, Vec2 centre, Vec2 extent, Colour colour, float strength, float grain = 3.0f) {
  const Vec2 c = centre * (2.0f / kPictureHeight);
  const Vec2 e = extent * (2.0f / kPictureHeight);
  addField(scene, [&](Vec2 q) {
    const Vec2 d{(q.x - c.x) / e.x, (q.y - c.y) / e.y};
    const float shape = std::exp(-dot(d, d));
    const float n = scene.noise.fbm(q.x * grain + 31, q.y * grain + 17, 5);
    return colour * (strength * shape * std::max(0.0f, 0.55f + n));
  });
}

// Rings of dust or gas about a point, drawn as soft, broken strokes.
void softRings(Scene& scene, Vec2 centre, std::initializer_list<float> radii, float flatten, float angle, Colour colour,
               float strength) {
  Rng rng = scene.rng.fork(0x5e11);
  for (const float r : radii)
    for (int i = 0; i < 1400; ++i) {
      const float t = rng.uniform() * kTau;
      const float jitter = 1.0f + rng.normal() * 0.05f;
      const Vec2 p = centre + rotate({std::cos(t) * r * jitter, std::sin(t) * r * flatten * jitter}, angle) * scene.unit;
      const float clump = 0.5f + 0.5f * scene.noise.at(std::cos(t) * 3 + r * 0.01f, std::sin(t) * 3);
      splat(scene.canvas, p, 3.0f * scene.unit, colour * (strength * 0.05f * clump));
    }
}

// The solar system's orbits drawn around the star at its own scale; Earth's in amber.
void orbits(Scene& scene, Vec2 centre, float pxPerSunRadius) {
  Mask faint(scene.canvas.width(), scene.canvas.height()), earth(scene.canvas.width(), scene.canvas.height());
  for (const float orbit : kOrbits) {
    const float r = orbit * pxPerSunRadius;
    if (r < 6 * scene.unit || r > 1100 * scene.unit) continue;
    (orbit == 215.0f ? earth : faint).ring(centre, r, 1.4f * scene.unit);
  }
  faint.paint(scene.canvas, palette::kInkDim, 0.55f);
  earth.paint(scene.canvas, palette::kAmber, 0.8f);
}

// The orbits the star would swallow, drawn faintly across its disc.
void swallowedOrbits(Scene& scene, Vec2 centre, float radius, float pxPerSunRadius) {
  Mask inside(scene.canvas.width(), scene.canvas.height());
  for (const float orbit : kOrbits)
    if (orbit * pxPerSunRadius < radius && orbit * pxPerSunRadius > 6 * scene.unit)
      inside.ring(centre, orbit * pxPerSunRadius, 1.4f * scene.unit);
  inside.paint(scene.canvas, grey(1.0f), 0.3f);
}

// A familiar body at the star's scale: a bead of a Sun, the Earth or Jupiter; a faint ring
// marks it when it is only a few pixels across.
void yardstick(Scene& scene, Yardstick kind, Vec2 at, float radius) {
  const float u = scene.unit;
  if (radius < 8 * u) {
    Mask marker(scene.canvas.width(), scene.canvas.height());
    marker.ring(at, radius + 12 * u, 1.2f * u);
    marker.paint(scene.canvas, palette::kAmber, 0.7f);
  }
  if (kind == Yardstick::Sun) {
    if (radius < 3 * u) glow(scene.canvas, at, 3 * u, starColour(5800) * 2.0f, 2.0f);
    else starDisc(scene, at, radius, starColour(5800), {12, 0.1f, 0, 0.6f, 0.3f}, 0x5011);
    return;
  }
  Body body = worldBody(kind == Yardstick::Earth ? "earth" : "jupiter", nullptr, at, std::max(radius, 1.5f * u));
  paintBody(scene.canvas, body);
}

// Loops of glowing gas standing off the limb.
void limbLoops(Scene& scene, Vec2 centre, float radius, std::initializer_list<float> angles, Colour colour, float height) {
  for (const float a : angles) {
    Mask loop(scene.canvas.width(), scene.canvas.height());
    const Vec2 foot = centre + rotate({radius, 0}, a);
    loop.ellipseOutline(foot, radius * height, radius * height * 0.6f, a + kPi * 0.5f, 4.0f * scene.unit, kPi, kTau);
    loop.paint(scene.canvas, colour, 0.9f, Blend::Add);
    glow(scene.canvas, foot + rotate({radius * height * 0.4f, 0}, a), radius * height, colour * 0.25f, 1.4f);
  }
}

void markBehind(Scene& scene, Mark mark, Vec2 star, float radius, Colour colour) {
  const float u = scene.unit;
  const Vec2 layout = (star - scene.centre) * (1.0f / u);
  switch (mark) {
    case Mark::RedCluster:
      clusterAround(scene, {220, -60}, 26, 150, {hex(0xff8a4a), hex(0xff6a3a), hex(0xffb070)}, 9);
      break;
    case Mark::YoungCluster:
      haze(scene, layout, {300, 220}, hex(0xb8383a), 0.3f);
      clusterAround(scene, layout + Vec2{60, 40}, 90, 120, {hex(0xcfe0ff), hex(0xaac6ff), hex(0xfff0c8), hex(0xffd08a)}, 6);
      break;
    case Mark::Tarantula:
      haze(scene, {-80, 40}, {420, 300}, hex(0xd8406a), 0.55f, 2.4f);
      haze(scene, {120, -60}, {260, 200}, hex(0x3ad0b0), 0.25f, 3.2f);
      clusterAround(scene, layout, 140, 40, {hex(0xcfe0ff), hex(0xaac6ff), hex(0xffffff)}, 0);
      break;
    case Mark::Pistol: {
      haze(scene, {0, 0}, {600, 400}, hex(0x6a2a1a), 0.25f);
      Rng rng = scene.rng.fork(0x9157);
      for (int i = 0; i < 5000; ++i) {
        const float t = rng.range(-1.9f, 1.4f);
        const float r = 170.0f + 40.0f * std::sin(t * 1.3f) + rng.normal() * 14.0f;
        splat(scene.canvas, star + Vec2{std::cos(t) * r, std::sin(t) * r * 1.25f} * u, 3.5f * u,
              mix(hex(0xff4a6a), hex(0xffa060), rng.uniform()) * 0.035f);
      }
      clusterAround(scene, layout + Vec2{90, 50}, 18, 70, {hex(0xffd6a0), hex(0xcfe0ff)}, 5);
      break;
    }
    case Mark::YellowHaze:
      haze(scene, layout + Vec2{260, -60}, {360, 300}, hex(0xd8a040), 0.35f);
      haze(scene, layout + Vec2{80, 260}, {300, 160}, hex(0x7a2a20), 0.3f);
      break;
    case Mark::BlueHaze:
      haze(scene, layout + Vec2{-300, 120}, {180, 320}, hex(0x4a7ad8), 0.45f, 2.6f);
      break;
    case Mark::RedHaze:
      haze(scene, layout + Vec2{-260, -140}, {330, 260}, hex(0xd03848), 0.4f, 2.8f);
      break;
    case Mark::StarCloud: {
      haze(scene, {0, -120}, {700, 220}, hex(0x9a8a7a), 0.3f, 4.0f);
      Rng rng = scene.rng.fork(0x5c7);
      starfield(scene, rng, 2600, 0.6f);
      break;
    }
    case Mark::Tail: {
      // The star's wake, as an ultraviolet telescope sees it: a bow shock ahead, a long tail behind.
      Mask bow(scene.canvas.width(), scene.canvas.height());
      bow.ellipseOutline(star + Vec2{-20, 0} * u, 90 * u, 130 * u, 0, 10 * u, -1.2f, 1.2f);
      bow.paint(scene.canvas, hex(0x7aa8ff), 0.35f, Blend::Add);
      const Vec2 c = (star - scene.centre) * (2.0f / scene.canvas.height());
      addField(scene, [&](Vec2 q) {
        const float behind = c.x - q.x;
        if (behind < 0) return Colour{};
        const float width = 0.08f + behind * 0.12f;
        const float across = (q.y - c.y - 0.04f * std::sin(behind * 4.0f)) / width;
        const float n = scene.noise.fbm(q.x * 6.0f, q.y * 6.0f, 4);
        return hex(0x8ab4ff) * (0.5f * std::exp(-across * across) * std::exp(-behind * 0.35f) * std::max(0.0f, 0.6f + n));
      });
      break;
    }
    case Mark::Outflow:
      haze(scene, layout + Vec2{-90, 60}, {300, 220}, hex(0xb0603a), 1.1f, 4.5f);
      softRings(scene, star + Vec2{-40, 30} * u, {150, 210, 270}, 0.75f, 0.6f, hex(0xe08a50), 2.0f);
      break;
    case Mark::Cocoon:
      haze(scene, layout + Vec2{-130, 10}, {300, 170}, hex(0xd0603a), 1.3f, 3.5f);
      clusterAround(scene, {380, -60}, 14, 60, {hex(0xaac6ff), hex(0xcfe0ff)}, 5);
      break;
    case Mark::Shells:
      haze(scene, layout, {radius / u * 2.4f, radius / u * 2.4f}, colour * 0.6f, 0.35f, 5.0f);
      softRings(scene, star, {radius / u * 1.45f, radius / u * 1.9f, radius / u * 2.5f}, 1.0f, 0, colour, 2.2f);
      break;
    case Mark::CarbonDust:
      dustShell(scene, star, radius * 1.1f, hex(0xa02a10), 0.22f);
      break;
    case Mark::Trails: {
      // A long exposure: the sky turning about the star that marks the pole.
      Rng rng = scene.rng.fork(0x7a11);
      for (int i = 0; i < 90; ++i) {
        const float r = rng.range(160, 760) * u, start = rng.range(0, kTau);
        Mask arc(scene.canvas.width(), scene.canvas.height());
        arc.ellipseOutline(star, r, r, 0, rng.range(1.0f, 2.4f) * u, start, start + 0.9f);
        arc.paint(scene.canvas, fieldStarColour(rng) * rng.range(0.25f, 0.8f), 0.9f, Blend::Add);
      }
      break;
    }
    case Mark::ProperMotion: {
      // Where the star stood in earlier years, along its track across the sky.
      Mask track(scene.canvas.width(), scene.canvas.height());
      const Vec2 dir = normalize(Vec2{-1.0f, 0.45f});
      for (int k = 1; k <= 5; ++k) {
        const Vec2 p = star + dir * (radius * 2.1f * k);
        track.ring(p, radius * 0.55f, 1.3f * u);
        glow(scene.canvas, p, radius * 0.4f, colour * (0.25f / k), 1.6f);
      }
      track.paint(scene.canvas, palette::kAmber, 0.55f);
      break;
    }
    case Mark::Hyades: {
      const Vec2 v[] = {{120, -10}, {170, -90}, {220, -160}, {260, -230}, {170, 40}, {250, 60}, {330, 90}, {400, 110}};
      for (const Vec2 p : v) pointStar(scene.canvas, scene.centre + p * u, 2.2f, hex(0xffe6c0), u, 1.2f);
      break;
    }
    case Mark::Belt:
      haze(scene, {-300, 200}, {200, 200}, hex(0xc83a4a), 0.4f);
      haze(scene, {0, 0}, {260, 160}, hex(0x5a7ad8), 0.25f);
      glow(scene.canvas, scene.centre + Vec2{-330, 200} * u, 40 * u, starColour(30000) * 0.8f, 1.6f);
      glow(scene.canvas, scene.centre + Vec2{330, -190} * u, 36 * u, starColour(30000) * 0.8f, 1.6f);
      pointStar(scene.canvas, scene.centre + Vec2{-330, 200} * u, 3.0f, starColour(30000), u, 2.5f);
      pointStar(scene.canvas, scene.centre + Vec2{330, -190} * u, 3.0f, starColour(30000), u, 2.5f);
      break;
    case Mark::Cross: {
      const Vec2 stars[] = {star + Vec2{0, 420} * u, star + Vec2{-190, 230} * u, star + Vec2{170, 190} * u};
      const float kelvin[] = {28000, 27000, 22000};
      for (int i = 0; i < 3; ++i) {
        glow(scene.canvas, stars[i], 30 * u, starColour(kelvin[i]) * 0.7f, 1.6f);
        pointStar(scene.canvas, stars[i], 3.0f, starColour(kelvin[i]), u, 2.2f);
      }
      pointStar(scene.canvas, star + Vec2{70, 260} * u, 1.4f, hex(0xfff0c8), u, 0.6f);
      break;
    }
    case Mark::Pleiades: {
      haze(scene, {-150, -60}, {360, 260}, hex(0x4a78e0), 0.5f, 3.0f);
      const Vec2 sisters[] = {{-160, -60}, {-60, -120}, {-260, -150}, {-300, -20}, {-30, 20}, {-200, 40}, {-120, -200}};
      for (const Vec2 p : sisters) {
        glow(scene.canvas, scene.centre + p * u, 26 * u, starColour(14000) * 0.5f, 1.6f);
        pointStar(scene.canvas, scene.centre + p * u, 2.6f, starColour(14000), u, 2.0f);
      }
      break;
    }
    case Mark::GalacticOrbit: {
      // The star's orbit plunges through the Galaxy's disc from the halo.
      const Vec2 dir = rotate({1, 0}, -0.18f), normal{-dir.y, dir.x};
      addField(scene, [&](Vec2 q) {
        const float across = dot(q, normal) / 0.09f, along = dot(q, dir);
        const float n = scene.noise.fbm(q.x * 5.0f, q.y * 5.0f, 4);
        const float bulge = std::exp(-(along * along) / 0.25f - (across * across) / 9.0f);
        return hex(0xc8b89a) * (0.35f * std::exp(-across * across) * std::max(0.0f, 0.6f + n) + 0.45f * bulge);
      });
      Mask orbit(scene.canvas.width(), scene.canvas.height());
      orbit.ellipseOutline(scene.centre, 300 * u, 250 * u, 1.25f, 1.5f * u);
      orbit.paint(scene.canvas, palette::kAmber, 0.6f);
      break;
    }
    case Mark::Homunculus: {
      // Two dusty lobes blown out in the Great Eruption, with the equatorial skirt between them.
      const float axis = -0.55f;
      addField(scene, [&](Vec2 q) {
        const Vec2 d = rotate(q, -axis);
        Colour light{};
        for (const float side : {-1.0f, 1.0f}) {
          const Vec2 l{d.x / 0.34f, (d.y - side * 0.42f) / 0.45f};
          const float lobe = std::exp(-std::pow(dot(l, l), 2.0f));
          const float n = scene.noise.fbm(d.x * 7.0f, d.y * 7.0f, 5);
          light += mix(hex(0xb8683a), hex(0xf0c090), clamp01(0.5f + n)) * (lobe * (0.7f + 0.6f * n));
        }
        const float skirt = std::exp(-std::pow(d.y / 0.07f, 2.0f) - std::pow(d.x / 0.5f, 2.0f));
        return light * 0.9f + hex(0xd8a070) * (skirt * 0.2f);
      });
      break;
    }
    default:
      break;
  }
}

void markInFront(Scene& scene, Mark mark, Vec2 star, float radius, Colour colour) {
  const float u = scene.unit;
  switch (mark) {
    case Mark::Sunspots:
      limbLoops(scene, star, radius, {-2.3f, 0.4f, 2.9f}, hex(0xff6a3a) * 1.6f, 0.2f);
      break;
    case Mark::Flares:
      limbLoops(scene, star, radius, {-0.9f, -0.5f}, hex(0xffd0ff), 0.45f);
      glow(scene.canvas, star + rotate({radius * 0.7f, 0}, -0.9f), radius * 0.5f, hex(0xfff0ff) * 0.9f, 1.6f);
      break;
    case Mark::Dimming:
      // A cloud of dust the star puffed out, dimming its southern half.
      for (int y = static_cast<int>(star.y); y < static_cast<int>(star.y + radius * 1.2f); ++y)
        for (int x = static_cast<int>(star.x - radius * 1.2f); x < static_cast<int>(star.x + radius * 1.2f); ++x) {
          if (!scene.canvas.contains(x, y)) continue;
          const Vec2 d = (Vec2{x + 0.5f, y + 0.5f} - star) * (1.0f / radius);
          const float n = scene.noise.fbm(d.x * 2.5f + 7, d.y * 2.5f, 4);
          const float dust = smoothstep(0.05f, 0.6f, d.y + 0.25f * n) * smoothstep(1.25f, 0.9f, d.length());
          scene.canvas.at(x, y) = scene.canvas.at(x, y) * (1.0f - 0.62f * dust);
        }
      break;
    case Mark::Debris:
      softRings(scene, star, {radius / u * 3.2f, radius / u * 3.8f}, 0.35f, -0.15f, hex(0xc8a882), 0.7f);
      break;
    case Mark::TwoBelts:
      softRings(scene, star, {150, 170, 300, 330}, 0.62f, 0.35f, hex(0xb8a080), 0.6f);
      break;
    case Mark::Homunculus:
      glow(scene.canvas, star, 40 * u, hex(0xcfe0ff) * 0.8f, 1.5f);
      pointStar(scene.canvas, star, 4.0f, hex(0xe8f0ff), u, 1.2f);
      break;
    default:
      (void)colour;
      break;
  }
}

}  // namespace

// Star colours as a photograph shows them: richer than the bare black body, the Sun yellow.
Colour starColour(float kelvin) {
  struct Stop {
    float kelvin;
    std::uint32_t rgb;
  };
  static constexpr Stop kStops[] = {{500, 0x8a2a1a},   {1500, 0xc8402a},  {2400, 0xff5a2a},  {3200, 0xff7f3f},
                                    {4000, 0xffa552},  {5000, 0xffc46e},  {5800, 0xffdc86},  {6500, 0xfff0c8},
                                    {7500, 0xf4f6ff},  {10000, 0xcfe0ff}, {20000, 0xa9c4ff}, {45000, 0x8fb0ff}};
  const float k = std::clamp(kelvin, 500.0f, 45000.0f);
  for (std::size_t i = 1; i < std::size(kStops); ++i)
    if (k <= kStops[i].kelvin) {
      const float t = std::log(k / kStops[i - 1].kelvin) / std::log(kStops[i].kelvin / kStops[i - 1].kelvin);
      return mix(hex(kStops[i - 1].rgb), hex(kStops[i].rgb), t);
    }
  return hex(kStops[std::size(kStops) - 1].rgb);
}

std::string_view scaleReference(std::string_view star) {
  const auto found = portraits().find(star);
  if (found == portraits().end()) return {};
  switch (found->second.yardstick) {
    case Yardstick::Sun: return "the Sun";
    case Yardstick::Earth: return "the Earth";
    case Yardstick::Jupiter: return "Jupiter";
    case Yardstick::Orbits: return "the planets' orbits";
    case Yardstick::None: break;
  }
  return {};
}

void glowingStar(Scene& scene, Vec2 centre, float radius, Colour colour, std::uint64_t seed) {
  starDisc(scene, centre, radius, colour, DiscStyle{}, seed);
}


void paintStar(Scene& scene) {
  const StarLook look = lookOf(scene.subject);
  const Colour colour = starColour(look.kelvin);
  SkyStyle sky;
  sky.tint = mix(colour, hex(0x1b2a44), 0.6f);
  paintSky(scene, sky);
  const std::uint64_t seed = fnv1a64(scene.subject.name);
  const float u = scene.unit;
  const auto found = portraits().find(scene.subject.name);
  // A star the table does not know: its disc alone, sized by its kind.
  const Portrait portrait = found != portraits().end()
                                ? found->second
                                : Portrait{1, {0, 0}, look.size >= Size::Giant ? 200.0f : 150.0f};
  const Vec2 star = scene.centre + portrait.at * u;
  const float radius = portrait.size * u;
  const float pxPerSunRadius = radius / portrait.radius;

  markBehind(scene, portrait.mark, star, radius, colour);
  if (portrait.yardstick == Yardstick::Orbits) orbits(scene, star, pxPerSunRadius);
  else if (portrait.yardstick != Yardstick::None) {
    const float reference = portrait.yardstick == Yardstick::Sun ? 1.0f
                            : portrait.yardstick == Yardstick::Earth ? kEarthRadius : kJupiterRadius;
    yardstick(scene, portrait.yardstick, scene.centre + portrait.yardstickAt * u, reference * pxPerSunRadius);
  }
  for (const Companion& c : portrait.companions) {
    const StarLook other = *fromSpectralType(c.type);
    const Vec2 at = scene.centre + c.at * u;
    if (c.size == 0) pointLight(scene, at, 5.0f * u, starColour(other.kelvin));
    else if (other.size == Size::BrownDwarf) brownDwarf(scene, at, c.size * u, other.kelvin, seed ^ 0xc0);
    else starDisc(scene, at, c.size * u, starColour(other.kelvin), {8, 0.15f, 0, 0.8f, 0.5f}, seed ^ 0xc0);
  }

  switch (look.size) {
    case Size::WhiteDwarf:
      pointLight(scene, star, radius * 0.25f, colour);
      starDisc(scene, star, radius, colour, {4, 0.02f, 0, 1.5f, 0.8f}, seed);
      break;
    case Size::BrownDwarf:
      brownDwarf(scene, star, radius, look.kelvin, seed);
      break;
    default: {
      const bool cool = look.kelvin < 4500;
      DiscStyle style{14, 0.12f, look.kelvin < 6500 ? 0.03f : 0.0f, 1.0f, 0.7f};
      if (look.size == Size::Supergiant) style = {2.4f, cool ? 0.42f : 0.1f, 0, 0.8f, 0.4f};
      else if (look.size == Size::Giant) style = {3.5f, 0.3f, 0, 0.9f, 0.5f};
      else if (look.size == Size::RedDwarf) style = {6.0f, 0.2f, 0.02f, 1.0f, 0.7f};
      if (portrait.mark == Mark::Sunspots) style.spots = 0.07f;
      if (portrait.mark != Mark::Homunculus) starDisc(scene, star, radius, colour, style, seed);
    }
  }
  if (portrait.yardstick == Yardstick::Orbits) swallowedOrbits(scene, star, radius, pxPerSunRadius);
  markInFront(scene, portrait.mark, star, radius, colour);
  if (portrait.planets > 0) planetarySystem(scene, star, portrait.planets, colour);
}

}  // namespace imagery
