#include "mapped.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "../output/codecs.h"
#include "../output/pictures.h"
#include "worlds.h"

namespace imagery {
namespace {

constexpr float kDegree = kPi / 180.0f;

// How a mapped world is shown. Angles in degrees.
struct Look {
  float facing = 0;     // longitude at the middle of the disc
  float axialRoll = 0;  // the spin axis turned in the picture, clockwise
  float lean = 0;       // the north pole tipped towards the viewer
  Vec3 axes{1, 1, 1};   // irregular bodies: long axis across the picture, polar axis upright
  float size = 0.38f;   // radius, as a share of the picture's height
  enum class Kind { Airless, Giant, Hazy } kind = Kind::Airless;
  enum class RingSet { None, Saturn, Uranus, Neptune } rings = RingSet::None;
};

using Kind = Look::Kind;
using RingSet = Look::RingSet;

// Tidally locked irregular moons face longitude 0 towards their planet; seen from 90° east their
// long axis lies across the picture. Axes from the published triaxial dimensions.
const std::map<std::string, Look, std::less<>> kLooks = {
    {"saturn", {0, -14, 24, {1, 1, 1}, 0.28f, Kind::Giant, RingSet::Saturn}},
    {"uranus", {0, 20, 55, {1, 1, 1}, 0.24f, Kind::Giant, RingSet::Uranus}},
    {"neptune", {0, -10, 22, {1, 1, 1}, 0.26f, Kind::Giant, RingSet::Neptune}},
    {"titan", {0, 0, 10, {1, 1, 1}, 0.36f, Kind::Hazy}},
    {"pluto", {180, 0, 20}},
    {"charon", {0, 0, 25}},
    {"enceladus", {0, 0, -20}},
    {"vesta", {0, 0, -25, {1, 0.78f, 0.97f}}},
    {"bennu", {0, 0, 0, {1, 0.9f, 0.95f}}},
    {"phobos", {90, 0, 0, {1, 0.67f, 0.81f}, 0.34f}},
    {"deimos", {90, 0, 0, {1, 0.73f, 0.81f}, 0.34f}},
    {"amalthea", {90, 0, 0, {1, 0.51f, 0.58f}, 0.36f}},
    {"hyperion", {90, 0, 0, {1, 0.57f, 0.74f}, 0.36f}},
    {"janus", {90, 0, 0, {1, 0.75f, 0.91f}, 0.34f}},
    {"epimetheus", {90, 0, 0, {1, 0.82f, 0.88f}, 0.34f}},
    {"proteus", {90, 0, 0, {1, 0.93f, 0.92f}}},
    {"phoebe", {90, 0, 0, {1, 0.93f, 0.99f}}},
};

// Saturn's main rings, in Saturn radii (60,268 km): C, B (inner and outer), the Cassini
// Division, A with the Encke gap, and the narrow F ring. Opacity follows the optical depths.
struct RingBand {
  float from, to, opacity;
  Colour colour;
};
const RingBand kSaturnRings[] = {
    {1.239f, 1.527f, 0.12f, hex(0x8c8070)},  // C ring
    {1.527f, 1.640f, 0.62f, hex(0xc9b894)},  // inner B ring
    {1.640f, 1.951f, 0.90f, hex(0xdccaa5)},  // outer B ring
    {1.951f, 2.027f, 0.10f, hex(0x6b6256)},  // Cassini Division
    {2.027f, 2.214f, 0.55f, hex(0xc4b69c)},  // A ring inside the Encke gap
    {2.220f, 2.265f, 0.45f, hex(0xbcae95)},  // A ring outside it
    {2.321f, 2.331f, 0.35f, hex(0xb0a590)},  // F ring
};

// Narrow rings by their radius in planet radii: Uranus (25,559 km) rings 6, 5, 4, α, β, η, γ,
// δ, λ and ε; Neptune (24,764 km) Galle, Le Verrier, Lassell, Arago and Adams. Their dark
// material is barely visible: the opacities only keep the brightest, ε and Adams, in view.
struct NarrowRing {
  float radius, halfWidth, opacity;
};
const std::vector<NarrowRing> kUranusRings = {
    {1.637f, 0.0002f, 0.10f}, {1.652f, 0.0002f, 0.10f}, {1.666f, 0.0002f, 0.10f}, {1.750f, 0.0004f, 0.14f},
    {1.787f, 0.0004f, 0.14f}, {1.846f, 0.0001f, 0.08f}, {1.863f, 0.0002f, 0.12f}, {1.890f, 0.0002f, 0.12f},
    {1.957f, 0.0001f, 0.06f}, {2.001f, 0.0012f, 0.32f},
};
const std::vector<NarrowRing> kNeptuneRings = {
    {1.692f, 0.040f, 0.05f}, {2.148f, 0.002f, 0.12f}, {2.229f, 0.080f, 0.03f}, {2.310f, 0.002f, 0.06f},
    {2.541f, 0.002f, 0.20f},
};

Rings saturnRings() {
  Rings rings;
  rings.inner = kSaturnRings[0].from;
  rings.outer = std::end(kSaturnRings)[-1].to;
  const auto band = [](float r) -> const RingBand* {
    for (const RingBand& b : kSaturnRings)
      if (r >= b.from && r < b.to) return &b;
    return nullptr;
  };
  rings.opacity = [band](float r) { const RingBand* b = band(r); return b ? b->opacity : 0.0f; };
  rings.colour = [band](float r) { const RingBand* b = band(r); return b ? b->colour : Colour{}; };
  return rings;
}

// Rings far narrower than a pixel are widened to one pixel, their opacity thinned to match.
Rings narrowRings(const std::vector<NarrowRing>& set, float pixel, Colour colour) {
  Rings rings;
  rings.inner = set.front().radius - set.front().halfWidth - pixel;
  rings.outer = set.back().radius + set.back().halfWidth + pixel;
  rings.opacity = [set, pixel](float r) {
    float opacity = 0;
    for (const NarrowRing& ring : set) {
      const float half = std::max(ring.halfWidth, pixel * 0.5f);
      if (std::fabs(r - ring.radius) <= half) opacity = std::max(opacity, ring.opacity * std::min(1.0f, ring.halfWidth / half * 4.0f));
    }
    return opacity;
  };
  rings.colour = [colour](float) { return colour; };
  return rings;
}

// The transpose of a rotation is its inverse: from the body frame back to the view.
Vec3 toView(const Mat3& m, Vec3 v) {
  return {m.r0.x * v.x + m.r1.x * v.y + m.r2.x * v.z, m.r0.y * v.x + m.r1.y * v.y + m.r2.y * v.z,
          m.r0.z * v.x + m.r1.z * v.y + m.r2.z * v.z};
}

}  // namespace

SurfaceMap::SurfaceMap(int width, int height, std::vector<Colour> texels)
    : width_(width), height_(height), texels_(std::move(texels)) {
  if (width_ < 2 || height_ < 2 || texels_.size() != static_cast<std::size_t>(width_) * height_)
    throw std::runtime_error("a surface map needs at least 2 × 2 texels");
}

std::shared_ptr<const SurfaceMap> SurfaceMap::load(const std::filesystem::path& file) {
  const Pixels8 image = decodeImage(readFile(file));
  std::vector<Colour> texels(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    const std::uint8_t* p = &image.bytes[i * image.channels];
    texels[i] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  return std::make_shared<const SurfaceMap>(image.width, image.height, std::move(texels));
}

Colour SurfaceMap::texel(int x, int y) const {
  x = ((x % width_) + width_) % width_;
  y = std::clamp(y, 0, height_ - 1);
  return texels_[static_cast<std::size_t>(y) * width_ + x];
}

Colour SurfaceMap::at(float longitude, float latitude) const {
  // Texel centres: column i holds longitude −180 + (i + 0.5) · 360 / width.
  const float u = (longitude + 180.0f) / 360.0f * width_ - 0.5f;
  const float v = (90.0f - latitude) / 180.0f * height_ - 0.5f;
  const float fu = std::floor(u), fv = std::floor(v);
  const int x = static_cast<int>(fu), y = static_cast<int>(fv);
  const float tx = u - fu, ty = v - fv;
  return mix(mix(texel(x, y), texel(x + 1, y), tx), mix(texel(x, y + 1), texel(x + 1, y + 1), tx), ty);
}

Surface mappedSurface(std::shared_ptr<const SurfaceMap> map, float facingDegrees) {
  return [map = std::move(map), facingDegrees](Vec3 p) {
    const float latitude = std::asin(std::clamp(-p.y, -1.0f, 1.0f)) / kDegree;
    const float longitude = facingDegrees + std::atan2(p.x, p.z) / kDegree;
    SurfacePoint out;
    out.albedo = map->at(longitude, latitude);
    return out;
  };
}

Body mappedBody(std::string_view id, std::shared_ptr<const SurfaceMap> map, Vec2 centre, float radius) {
  const auto found = kLooks.find(id);
  const Look look = found == kLooks.end() ? Look{} : found->second;
  Body body;
  body.centre = centre;
  body.radius = radius;
  body.orientation = orientation(look.axialRoll * kDegree, look.lean * kDegree, 0);
  body.surface = mappedSurface(std::move(map), look.facing);
  body.relief = 0;
  body.axes = look.axes;
  // The map holds the lit albedo; a brighter sun brings the sub-solar point up to it.
  body.lightColour = grey(1.45f);
  body.ambient = 0.01f;
  switch (look.kind) {
    case Kind::Airless: body.regolith = 0.6f; break;
    case Kind::Giant: body.limbDarkening = 0.45f; break;
    case Kind::Hazy:
      body.limbDarkening = 0.3f;
      body.atmosphere = Atmosphere{hex(0xc98a3c), 0.35f, 0.035f, 0.7f};
      break;
  }
  const Vec3 north = toView(body.orientation, {0, -1, 0});
  const float pixel = 1.0f / radius;
  switch (look.rings) {
    case RingSet::None: break;
    case RingSet::Saturn: body.rings = saturnRings(); break;
    case RingSet::Uranus: body.rings = narrowRings(kUranusRings, pixel, hex(0x9aa3a8)); break;
    case RingSet::Neptune: body.rings = narrowRings(kNeptuneRings, pixel, hex(0xa9a39c)); break;
  }
  if (body.rings) body.rings->normal = north;
  return body;
}

void paintMappedWorld(Scene& scene) {
  const auto found = kLooks.find(scene.subject.name);
  const float size = found == kLooks.end() ? Look{}.size : found->second.size;
  // Photographs of worlds show them on the black of space; the console's own black matches it.
  for (int y = 0; y < scene.canvas.height(); ++y)
    for (int x = 0; x < scene.canvas.width(); ++x) scene.canvas.at(x, y) = palette::kBackground * 0.5f;
  const float h = static_cast<float>(scene.canvas.height());
  const bool ringed = found != kLooks.end() && found->second.rings != RingSet::None;
  // Each world framed as its own photograph would be: placed, sized and lit (the phase, from
  // half to nearly full) by its id, so that two grey cratered moons are not one picture twice.
  Rng frame = scene.rng.fork(0xf4a3e);
  Vec2 centre = ringed ? scene.centre : scene.centre + Vec2{frame.range(-0.24f, 0.24f), frame.range(-0.07f, 0.07f)} * h;
  if (!ringed && hasOwnLook(scene.subject.parent)) {
    // A moon with its planet looming in a lower corner, the moon standing clear of it.
    const bool left = frame.chance(0.5f);
    const float w = static_cast<float>(scene.canvas.width());
    Body parent = worldBody(scene.subject.parent, nullptr,
                            {left ? frame.range(-0.1f, 0.04f) * w : frame.range(0.96f, 1.1f) * w, h * frame.range(0.98f, 1.2f)},
                            h * frame.range(0.5f, 0.72f));
    parent.rings.reset();
    parent.surfaceStep = 2;
    paintBody(scene.canvas, parent);
    centre = scene.centre + Vec2{(left ? 1.0f : -1.0f) * frame.range(0.12f, 0.26f), frame.range(-0.12f, -0.02f)} * h;
  }
  Body body = mappedBody(scene.subject.name, SurfaceMap::load(scene.subject.surfaceMap), centre,
                         size * h * (ringed ? 1.0f : frame.range(0.72f, 1.05f)));
  if (!ringed) {
    const float from = frame.range(-kPi, kPi), facing = frame.range(0.3f, 0.85f);
    const float side = std::sqrt(1.0f - facing * facing);
    body.light = {std::cos(from) * side, std::sin(from) * side, facing};
  }
  paintBody(scene.canvas, body);
}

}  // namespace imagery
