// Black holes: a shadow ringed by a photon ring, an accretion disc whose far side is lensed
// over the top, companions feeding the stellar ones and jets for the active ones.
#include <cmath>
#include <map>
#include <string>

#include "draft.h"
#include "galaxies.h"
#include "sky.h"
#include "stars.h"

namespace imagery {
namespace {

struct HoleStyle {
  Vec2 centre;
  float shadow = 60;          // radius of the shadow, px
  float inclination = 1.38f;  // of the disc; near π/2 is edge-on
  float tilt = -0.12f;        // roll of the whole picture
  float inner = 1.5f, outer = 4.2f;  // disc extent, in shadow radii
  float doppler = 0.55f;      // brightening of the approaching side
  Colour hot = hex(0xfff0d0), warm = hex(0xffa448), cool = hex(0xb4461c);
  float brightness = 1.0f;
  float lensing = 1.0f;       // strength of the lensed far side
};

Colour discColour(const HoleStyle& s, float r) {
  const float t = clamp01((r - s.inner) / (s.outer - s.inner));
  return t < 0.35f ? mix(s.hot, s.warm, t / 0.35f) : mix(s.warm, s.cool, (t - 0.35f) / 0.65f);
}

float discProfile(const HoleStyle& s, float r) {
  if (r < s.inner * 0.97f || r > s.outer) return 0;
  const float t = (r - s.inner) / (s.outer - s.inner);
  return smoothstep(0.0f, 0.06f, t) * std::pow(1.0f - t, 1.6f) * (1.4f - t);
}

void paintHole(Scene& scene, const HoleStyle& s) {
  Canvas& canvas = scene.canvas;
  const Noise& noise = scene.noise;
  const float ci = std::max(std::cos(s.inclination), 0.04f);
  const float reach = s.shadow * s.outer * 1.1f;
  const int x0 = std::max(0, static_cast<int>(s.centre.x - reach)), x1 = std::min(canvas.width() - 1, static_cast<int>(s.centre.x + reach));
  const int y0 = std::max(0, static_cast<int>(s.centre.y - reach)), y1 = std::min(canvas.height() - 1, static_cast<int>(s.centre.y + reach));
  const float ct = std::cos(s.tilt), st = std::sin(s.tilt);
  glow(canvas, s.centre, s.shadow * 2.2f, s.warm * (0.12f * s.brightness), 1.4f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float px = (x + 0.5f - s.centre.x) / s.shadow, py = (y + 0.5f - s.centre.y) / s.shadow;
      const float sx = px * ct + py * st, sy = -px * st + py * ct;
      const float rho = std::sqrt(sx * sx + sy * sy);
      const float phi = std::atan2(sy, sx);
      Colour& out = canvas.at(x, y);
      // Far side of the disc, bent up over the shadow and, fainter, under it.
      if (rho > 1.0f) {
        const float rDisc = s.inner + (rho - 1.05f) * 2.2f;
        const float above = sy < 0 ? 1.0f : 0.45f;
        const float arc = discProfile(s, rDisc) * above * (0.35f + 0.65f * std::fabs(std::sin(phi)));
        const float streak = 0.7f + 0.6f * noise.fbm(rDisc * 3.0f, phi * 2.0f, 3);
        const float beam = 1.0f + s.doppler * (-sx / rho) * 0.8f;
        out += discColour(s, rDisc) * (arc * streak * beam * 1.5f * s.lensing * s.brightness);
        // The photon ring: a thin, sharp circle of light just outside the shadow.
        const float ring = std::exp(-std::pow((rho - 1.04f) * 40.0f, 2.0f));
        out += s.hot * (ring * 0.9f * s.brightness * (1.0f + 0.3f * (-sx / rho)));
      } else {
        out = mix(out, grey(0.0f), clamp01((1.0f - rho) * s.shadow + 0.5f));
      }
      // The disc itself, in its own plane; the near half passes in front of the shadow.
      const float u = sx, v = sy / ci;
      const float r = std::sqrt(u * u + v * v);
      const float profile = discProfile(s, r);
      if (profile <= 0) continue;
      if (v < 0 && rho < 1.0f) continue;
      const float theta = std::atan2(v, u);
      const float swirl = theta + r * 0.9f;
      const float streaks = 0.55f + 0.9f * std::max(0.0f, noise.fbm(r * 5.0f, std::cos(swirl) * 2.0f + std::sin(swirl) * 2.0f, 4) + 0.3f);
      const float beam = 1.0f + s.doppler * std::cos(theta + kPi);
      const float edge = clamp01(s.shadow * ci * 0.9f);  // thin discs stay crisp but not aliased
      out += discColour(s, r) * (profile * streaks * beam * 1.25f * s.brightness * mix(0.6f, 1.0f, edge));
    }
}

// A thin jet and its counter-jet along the spin axis.
void jets(Canvas& canvas, Vec2 centre, float angle, float length, Colour colour, float strength) {
  const Vec2 axis = rotate({0, -1}, angle);
  for (int side = -1; side <= 1; side += 2)
    for (float s = 10; s < length; s += 0.75f) {
      const float t = s / length;
      splat(canvas, centre + axis * (s * side), 1.2f + t * 6.0f, colour * (strength * 0.05f * (1.0f - t) * (side < 0 ? 0.6f : 1.0f)));
    }
}

// A star feeding a black hole: its gas arcs across to the disc.
void companion(Scene& scene, const HoleStyle& hole, Vec2 at, float radius, Colour colour, bool feeding) {
  Canvas& canvas = scene.canvas;
  glowingStar(scene, at, radius, colour, fnv1a64(scene.subject.name) ^ 0xd0);
  if (!feeding) return;
  // The stream: a curve from the star's near side into the outer disc.
  const Vec2 from = at + normalize(hole.centre - at) * radius;
  const Vec2 to = hole.centre + Vec2{0, -hole.shadow * hole.outer * std::cos(hole.inclination) * 0.8f};
  const Vec2 bend = lerp(from, to, 0.5f) + Vec2{0, -radius * 0.9f};
  Rng rng = scene.rng.fork(0x57e);
  for (int i = 0; i < 2200; ++i) {
    const float t = rng.uniform();
    const Vec2 p = lerp(lerp(from, bend, t), lerp(bend, to, t), t);
    const Vec2 jitter{rng.normal() * (3.0f + 10.0f * t), rng.normal() * (3.0f + 6.0f * t)};
    splat(canvas, p + jitter * scene.unit, (3.0f + 3.0f * t) * scene.unit, mix(colour, hole.warm, t) * 0.018f);
  }
}

// Stellar companions of the catalogue's X-ray binaries: colour temperature and size.
struct Donor {
  Colour colour;
  float radius;
  bool jets;
};
const std::map<std::string, Donor, std::less<>> kDonors = {
    {"cygnus", {hex(0xaac6ff), 95, false}},   {"cygnusx3", {hex(0xb8ccff), 60, true}},
    {"lmcx1", {hex(0xaac6ff), 80, false}},    {"lmcx3", {hex(0xc4d6ff), 60, false}},
    {"m33x7", {hex(0xa8c4ff), 90, false}},    {"gaia", {hex(0xffe2a8), 55, false}},
    {"gaiabh2", {hex(0xffb070), 85, false}},  {"gaiabh3", {hex(0xffd69a), 70, false}},
    {"unicorn", {hex(0xff9a5a), 90, false}},  {"v404cygni", {hex(0xffb36a), 65, true}},
    {"grs1915", {hex(0xffa860), 70, true}},   {"annihilator", {hex(0xffc890), 40, true}},
    {"groj1655", {hex(0xfff0d0), 60, true}},  {"a062000", {hex(0xffa65a), 45, false}},
};

// The Phoenix Cluster, whose central galaxy holds Phoenix A*: galaxies in a haze of hot gas, the
// gas cooling into blue filaments of new stars about the core, and bubbles the jets blew in it.
void phoenixCluster(Scene& scene) {
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  const Vec2 core = scene.centre + Vec2{-40, 10} * u;
  Rng rng = scene.rng.fork(0xf0e);
  addField(scene, [&](Vec2 q) {
    const Vec2 d = q - Vec2{-40, 10} * (2.0f / kPictureHeight);
    float gas = std::exp(-dot(d, d) * 3.0f);
    for (const float side : {-1.0f, 1.0f}) {
      const Vec2 b = d - Vec2{side * 0.22f, -side * 0.12f};
      gas *= 1.0f - 0.7f * std::exp(-dot(b, b) / 0.012f);  // the jets' cavities
    }
    return hex(0x8a5ad8) * (0.4f * gas);
  });
  for (int i = 0; i < 40; ++i) {
    GalaxyStyle g;
    g.centre = core + Vec2{rng.normal() * 230, rng.normal() * 170} * u;
    g.radius = rng.range(8, 22) * u;
    g.elliptical = rng.chance(0.7f);
    g.axisRatio = rng.range(0.6f, 0.95f);
    g.inclination = rng.range(0.3f, 1.3f);
    g.angle = rng.range(0, kPi);
    g.coreColour = hex(0xffd9a6);
    g.seed = rng.next();
    paintGalaxyShape(canvas, g);
  }
  GalaxyStyle central;
  central.centre = core;
  central.radius = 80 * u;
  central.elliptical = true;
  central.axisRatio = 0.8f;
  central.brightness = 1.3f;
  central.coreColour = hex(0xffe0b0);
  central.seed = 41;
  paintGalaxyShape(canvas, central);
  addField(scene, [&](Vec2 q) {
    const Vec2 d = q - Vec2{-40, 10} * (2.0f / kPictureHeight);
    const float filaments = std::pow(scene.noise.ridged(q.x * 5.0f + 3, q.y * 5.0f, 4), 5.0f);
    return hex(0x6a9aff) * (filaments * std::exp(-dot(d, d) * 30.0f) * 1.2f);
  });
  jets(canvas, core, -1.05f, 150 * u, hex(0xd0e0ff), 1.5f);
  glow(canvas, core, 14 * u, hex(0xfff0d0) * 1.2f, 1.6f);
}

}  // namespace

void paintBlackHole(Scene& scene) {
  const std::string& sub = scene.subject.subLabel;
  SkyStyle sky;
  sky.tint = hex(0x2a1c14);
  sky.haze = 0.25f;
  paintSky(scene, sky);
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  Rng rng = scene.rng.fork(0xb1ac);
  HoleStyle s;
  s.centre = scene.centre;
  s.tilt = rng.range(-0.25f, 0.15f);

  if (scene.is("sagittariusa") || scene.is("messier87")) {
    // As a radio array sees it: a blurred ring of hot gas around the shadow, one side brighter.
    const bool m87 = scene.is("messier87");
    const float radius = 150 * u;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - scene.centre;
        const float rho = d.length() / radius;
        const float angle = std::atan2(d.y, d.x);
        const float ring = std::exp(-std::pow((rho - 1.0f) / 0.22f, 2.0f));
        const float bright = m87 ? 0.7f + 0.3f * std::sin(angle) : 0.6f + 0.4f * std::pow(std::fabs(std::sin(angle * 1.5f + 0.6f)), 2.0f);
        const float clumps = 0.8f + 0.4f * scene.noise.fbm(std::cos(angle) * 2.0f, std::sin(angle) * 2.0f, 3);
        const Colour c = mix(hex(0x9a2a08), hex(0xffb44a), ring * bright);
        canvas.at(x, y) = canvas.at(x, y) * (1.0f - ring * 0.9f) + c * (ring * bright * clumps * 1.35f);
      }
    glow(canvas, scene.centre, radius * 0.6f, hex(0xff8a2a) * 0.05f, 1.0f);
    return;
  }
  if (scene.is("gaia")) {
    // Gaia BH1 and the spacecraft that found it: the star's orbit about the dark companion, which
    // Gaia traced as a tiny wobble in the star's position.
    s.centre = scene.centre + Vec2{150, -60} * u;
    s.shadow = 26 * u;
    s.inclination = 1.2f;
    s.outer = 2.4f;
    s.brightness = 0.25f;
    Mask orbit(canvas.width(), canvas.height());
    orbit.ellipseOutline(s.centre, 210 * u, 90 * u, -0.2f, 1.4f * u);
    orbit.paint(canvas, palette::kAmber, 0.55f);
    const Vec2 star = s.centre + rotate({-210 * u, 0}, -0.2f);
    companion(scene, s, star, 30 * u, hex(0xffe2a8), false);
    paintHole(scene, s);
    Draft craft(scene, {-250, 160}, 0.42f);
    gaiaSpacecraft(craft);
    Mask sight(canvas.width(), canvas.height());
    for (float t = 0.05f; t < 0.95f; t += 0.04f) sight.disc(lerp(craft.at({0, -150}), star, t), 1.6f * u);
    sight.paint(canvas, palette::kInkDim, 0.7f);
    return;
  }
  if (scene.is("phoenix")) {
    phoenixCluster(scene);
    return;
  }
  if (sub == "Stellar-Mass Black Holes") {
    // Most feed on a companion star; the Gaia ones sit quietly beside theirs.
    const bool dormant = scene.is("gaia") || scene.is("gaiabh2") || scene.is("gaiabh3");
    const float side = rng.chance(0.5f) ? 1.0f : -1.0f;
    s.shadow = rng.range(28, 40) * u;
    s.inclination = rng.range(1.0f, 1.35f);
    s.outer = rng.range(4.2f, 5.6f);
    s.tilt = rng.range(-0.35f, 0.35f);
    s.centre = scene.centre + Vec2{-70 * side, rng.range(-20, 40)} * u;
    const int tone = rng.below(3);
    if (tone == 1) s.hot = hex(0xf0f4ff), s.warm = hex(0x9ab8ff), s.cool = hex(0x3a4ab0);
    if (tone == 2) s.hot = hex(0xfff4e8), s.warm = hex(0xff8a5a), s.cool = hex(0x8a2050);
    Donor donor{rng.chance(0.5f) ? hex(0xffb070) : hex(0xb0c8ff), rng.range(50, 85), rng.chance(0.3f)};
    if (const auto found = kDonors.find(scene.subject.name); found != kDonors.end()) donor = found->second;
    const Vec2 star = scene.centre + Vec2{250 * side, rng.range(-150, 40)} * u;
    companion(scene, s, star, donor.radius * u, donor.colour, !dormant);
    if (donor.jets) jets(canvas, s.centre, s.tilt + 0.1f, 260 * u, hex(0xa8c8ff), 1.0f);
    if (dormant) {
      s.brightness = 0.25f;
      s.outer = 2.4f;
    }
    paintHole(scene, s);
    return;
  }
  if (sub == "Micro & Primordial Black Holes") {
    // A tiny hole, bright with its own evaporation, behind a lensing cluster's arcs.
    Mask arcs(canvas.width(), canvas.height());
    for (int i = 0; i < 6; ++i) {
      const float r = rng.range(190, 290) * u, a = rng.range(0, kTau);
      arcs.ellipseOutline(scene.centre, r, r, 0, rng.range(1.5f, 3.0f) * u, a, a + rng.range(0.2f, 0.5f));
    }
    arcs.paint(canvas, hex(0x9fb8ff), 0.35f);
    s.shadow = 26 * u;
    s.inclination = 1.2f;
    s.hot = hex(0xffd0b0);
    s.warm = hex(0xff5a3a);
    s.cool = hex(0x7a1a20);
    glow(canvas, scene.centre, 90 * u, hex(0xff3a2a) * 0.18f, 1.2f);
    paintHole(scene, s);
    return;
  }
  // Supermassive and intermediate: the big, classic picture.
  s.shadow = (sub == "Intermediate-Mass Black Holes" ? 52 : 70) * u;
  s.inclination = rng.range(1.36f, 1.45f);
  s.outer = 4.6f;
  if (scene.is("gargantua")) {
    s.centre = scene.centre + Vec2{0, -30} * u;
    s.shadow = 125 * u;
    s.inclination = 1.5f;
    s.tilt = 0.0f;
  }
  if (scene.is("ton618")) {
    // A quasar's engine: the disc seen from well above, blazing, with its jets.
    s.centre = scene.centre + Vec2{0, 150} * u;
    s.shadow = 48 * u;
    s.inclination = 0.95f;
    s.brightness = 1.6f;
    jets(canvas, s.centre, s.tilt, 330 * u, hex(0x9fc0ff), 2.0f);
    glow(canvas, s.centre, 90 * u, hex(0xcfe0ff) * 0.35f, 1.3f);
  }
  if (rng.chance(0.3f)) {
    s.hot = hex(0xe8f0ff);
    s.warm = hex(0xffc070);
  }
  paintHole(scene, s);
}

}  // namespace imagery
