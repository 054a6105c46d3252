// Planets, moons and asteroids: a lit body on a starfield, with a moon's parent looming
// behind it.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "sky.h"
#include "worlds.h"

namespace imagery {
namespace {

// Planets whose big disc can stand behind their moons.
const std::set<std::string, std::less<>> kLoomingParents = {"jupiter", "saturn", "uranus", "neptune",
                                                            "mars",    "earth",  "pluto"};

// Moons without a look of their own that are still large enough to be round.
const std::set<std::string, std::less<>> kRoundMoons = {"dysnomia", "vanth", "lunar", "moons"};

// Rock colours of small moons by the family they belong to.
struct RockColours {
  Colour light, dark;
};
RockColours rockColoursFor(std::string_view parent, Rng& rng) {
  if (parent == "jupiter") return {hex(0x9a7f6c), hex(0x4f3e33)};
  if (parent == "saturn") return {hex(0xa9a39b), hex(0x5a5650)};
  if (parent == "uranus") return {hex(0x8f6d5a), hex(0x4a362b)};
  if (parent == "neptune") return {hex(0x7a7570), hex(0x3b3835)};
  if (parent == "mars") return {hex(0x7c6e62), hex(0x3d352f)};
  const RockColours kOthers[] = {{hex(0xa57a62), hex(0x583c2e)}, {hex(0x9c9894), hex(0x504d4a)},
                                 {hex(0xb9b2a6), hex(0x6a6358)}};
  return kOthers[rng.below(3)];
}

// Saturn's small ring moons as the Cassini flybys showed them: Pan, Atlas and Daphnis flattened,
// with a smooth ridge of ring dust round the equator; Methone, Pallene and Aegaeon smooth eggs
// of fine dust without a crater.
struct RingMoon {
  Vec3 axes;    // x across, y along the spin axis, z towards the viewer
  float ridge;  // height of the equatorial ridge, in body radii
  Colour light, dark;
};
const std::map<std::string, RingMoon, std::less<>> kRingMoons = {
    {"pan", {{1.0f, 0.62f, 0.9f}, 0.1f, hex(0xb8ad9a), hex(0x6c6558)}},
    {"atlas", {{1.0f, 0.55f, 0.95f}, 0.14f, hex(0xc2b8a6), hex(0x716a5d)}},
    {"daphnis", {{1.0f, 0.72f, 0.85f}, 0.07f, hex(0xb0a898), hex(0x645e54)}},
    {"methone", {{1.45f, 1.0f, 0.95f}, 0, hex(0xd8d6d2), hex(0x8a8884)}},
    {"pallene", {{1.1f, 1.0f, 0.75f}, 0, hex(0xcfcac2), hex(0x7f7a72)}},
    {"aegaeon", {{2.2f, 0.85f, 0.8f}, 0, hex(0xb4aea6), hex(0x66625c)}},
};

Body ringMoonBody(const RingMoon& look, std::uint64_t seed, Vec2 centre, float radius) {
  Body body = rockBody(seed, centre, radius, look.light, look.dark, look.axes.x);
  body.axes = look.axes;
  body.roll = 0;
  body.lumpiness = 0.02f;
  body.orientation = orientation(0, 0.12f, 0.7f);
  const Noise noise(seed);
  body.surface = [look, noise](Vec3 p) {
    const float band = std::exp(-(p.y * p.y) / 0.012f);
    const float mottle = noise.fbm(p * 3.0f, 3);
    SurfacePoint s{mix(look.dark, look.light, clamp01(0.6f + 0.2f * mottle + 0.3f * band * (look.ridge > 0)))};
    s.height = look.ridge * band + 0.01f * mottle;
    return s;
  };
  return body;
}

bool isRound(const Subject& subject) {
  if (hasOwnLook(subject.name) || kRoundMoons.contains(subject.name)) return true;
  // A diameter in kilometres; one given in metres is far too small to be round.
  const auto diameter = subject.number("diameter");
  const std::string unit = subject.fact("diameter").value_or("");
  const bool kilometres = unit.find("km") != std::string::npos || unit.find("kilomet") != std::string::npos;
  return diameter && kilometres && *diameter >= 400.0f;
}

// A hot star just outside the frame, for worlds that orbit close in.
void starGlare(Scene& scene, Colour colour, float strength) {
  const Vec2 star{-30 * scene.unit, -30 * scene.unit};
  glow(scene.canvas, star, 260 * scene.unit, colour * (0.35f * strength), 1.3f);
  glow(scene.canvas, star, 70 * scene.unit, mix(colour, grey(1.0f), 0.6f) * (1.2f * strength), 1.6f);
}

}  // namespace

void paintPlanet(Scene& scene) {
  const std::string& sub = scene.subject.subLabel;
  SkyStyle sky;
  if (sub == "Lava Planets" || sub == "Chthonian Planets") sky.tint = hex(0x3a1e14);
  paintSky(scene, sky);
  if (sub == "Lava Planets" || sub == "Chthonian Planets") starGlare(scene, hex(0xffb070), 0.7f);
  if (sub == "Ocean Planets" || sub == "Exoplanets") starGlare(scene, hex(0xffc890), 0.35f);
  Body body = worldBody(scene.subject.name, &scene.subject, scene.centre, 0.36f * scene.canvas.height());
  if (body.rings) body.radius = 0.235f * scene.canvas.height();
  paintBody(scene.canvas, body);
}

void paintMoon(Scene& scene) {
  const Subject& subject = scene.subject;
  paintSky(scene, SkyStyle{});
  const float h = static_cast<float>(scene.canvas.height());
  const bool round = isRound(subject);
  if (kLoomingParents.contains(subject.parent)) {
    // The parent fills a corner, lit from the same side as the moon.
    Rng place = scene.rng.fork(0x9a7e);
    const bool left = place.chance(0.5f);
    const float w = static_cast<float>(scene.canvas.width());
    const Vec2 at{left ? place.range(-0.12f, 0.02f) * w : place.range(0.98f, 1.12f) * w, h * place.range(0.95f, 1.2f)};
    Body parent = worldBody(subject.parent, nullptr, at, h * place.range(0.5f, 0.75f));
    parent.rings.reset();  // a ring plane seen this close would cross the whole frame
    parent.surfaceStep = 2;
    paintBody(scene.canvas, parent);
  }
  if (round) {
    Body moon = worldBody(subject.name, &subject, scene.centre, h * 0.3f);
    paintBody(scene.canvas, moon);
  } else if (const auto ringMoon = kRingMoons.find(subject.name); ringMoon != kRingMoons.end()) {
    paintBody(scene.canvas, ringMoonBody(ringMoon->second, fnv1a64(subject.name), scene.centre, h * 0.24f));
  } else {
    Rng rng = scene.rng.fork(0x70c);
    const RockColours colours = rockColoursFor(subject.parent, rng);
    const float size = h * rng.range(0.21f, 0.27f);
    const std::uint64_t seed = fnv1a64(subject.name);
    if (rng.chance(0.15f)) {
      // A contact binary: two lobes resting on each other.
      const Vec2 axis = rotate({1, 0}, rng.range(-0.6f, 0.6f));
      paintBody(scene.canvas, rockBody(seed ^ 7, scene.centre + axis * (size * 0.7f), size * 0.62f, colours.light, colours.dark, 1.1f));
      paintBody(scene.canvas, rockBody(seed, scene.centre - axis * (size * 0.45f), size * 0.8f, colours.light, colours.dark, 1.15f));
    } else {
      paintBody(scene.canvas, rockBody(seed, scene.centre, size, colours.light, colours.dark, rng.range(1.0f, 1.45f)));
    }
  }
}

void paintAsteroid(Scene& scene) {
  paintSky(scene, SkyStyle{});
  const float h = static_cast<float>(scene.canvas.height());
  const std::uint64_t seed = fnv1a64(scene.subject.name);
  Body body = rockBody(seed, scene.centre, h * 0.27f, hex(0x9a928a), hex(0x4e4944), 1.2f);
  if (scene.is("bennu")) {
    // A spinning top of loose rubble.
    body = rockBody(seed, scene.centre, h * 0.3f, hex(0x6d6a66), hex(0x2f2d2b), 1.05f);
    body.axes = {1.05f, 0.92f, 1.0f};
    body.lumpiness = 0.06f;
  } else if (scene.is("apophis")) {
    body = rockBody(seed, scene.centre, h * 0.22f, hex(0xa39282), hex(0x574a3f), 1.55f);
  } else if (scene.is("psyche")) {
    body = rockBody(seed, scene.centre, h * 0.28f, hex(0xa7adb3), hex(0x5c6167), 1.25f);
  }
  paintBody(scene.canvas, body);
}

}  // namespace imagery
