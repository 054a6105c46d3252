// Clusters: star clusters as fields of points (open or globular) and galaxy clusters as crowds
// of small galaxies around a giant, with their hot gas and lensed arcs.
#include <cmath>
#include <vector>

#include "galaxies.h"
#include "sky.h"
#include "stars.h"

namespace imagery {
namespace {

void globular(Scene& scene, Vec2 centre, float core, int count) {
  Canvas& canvas = scene.canvas;
  Rng rng = scene.rng.fork(0x910b);
  glow(canvas, centre, core * 1.2f, hex(0xffe2b0) * 0.35f, 1.5f);
  for (int i = 0; i < count; ++i) {
    // A Plummer sphere: dense core, long thin halo.
    const float u = std::max(rng.uniform(), 1e-3f);
    const float r = core / std::sqrt(std::pow(u, -2.0f / 3.0f) - 1.0f);
    if (r > core * 8) continue;
    const Vec2 at = centre + rotate({r, 0}, rng.range(0, kTau));
    const float kind = rng.uniform();
    const Colour c = kind < 0.06f ? hex(0xffa860) : kind < 0.1f ? hex(0xb8ccff) : mix(hex(0xffe6c0), grey(1.0f), rng.uniform());
    const float b = 0.12f + 1.1f * std::pow(rng.uniform(), 8.0f) + (kind < 0.06f ? 0.4f : 0.0f);
    splat(canvas, at, (0.7f + 0.5f * b) * scene.unit, c * b);
  }
}

struct Star {
  Vec2 at;  // in layout pixels from the centre
  float brightness;
  Colour colour;
};

void openCluster(Scene& scene, const std::vector<Star>& stars, float nebulosity) {
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  if (nebulosity > 0) {
    // Dust around the brightest stars, lit blue, streaked along the galaxy's field.
    addField(scene, [&](Vec2 q) {
      float light = 0;
      for (const Star& s : stars) {
        if (s.brightness < 1.2f) continue;
        const Vec2 d = q - s.at * (2.0f / kPictureHeight);
        light += s.brightness * std::exp(-dot(d, d) * 18.0f);
      }
      const float streaks = 0.5f + 0.7f * std::max(0.0f, scene.noise.fbm(q.x * 3.0f + q.y * 6.0f, q.y * 1.2f, 5) + 0.3f);
      return hex(0x5a88ff) * (light * streaks * 0.16f * nebulosity);
    });
  }
  for (const Star& s : stars) {
    const Vec2 at = scene.centre + s.at * u;
    pointStar(canvas, at, s.brightness, s.colour, u, s.brightness > 1.5f ? 1.2f : 0.0f);
    glow(canvas, at, (2.0f + 2.5f * s.brightness) * u, s.colour * (0.25f * s.brightness), 1.5f);
  }
}

std::vector<Star> scatter(Rng& rng, int count, Vec2 centre, float spread, Colour hot, Colour cool, float coolShare) {
  std::vector<Star> stars;
  for (int i = 0; i < count; ++i) {
    const float b = 0.5f + 2.2f * std::pow(rng.uniform(), 4.0f);
    stars.push_back({centre + Vec2{rng.normal() * spread, rng.normal() * spread * 0.8f}, b,
                     rng.chance(coolShare) ? cool : mix(hot, grey(1.0f), rng.uniform() * 0.5f)});
  }
  return stars;
}

void galaxyCrowd(Scene& scene, Vec2 centre, float spread, int count, float spiralShare) {
  Rng rng = scene.rng.fork(0x6c1);
  for (int i = 0; i < count; ++i) {
    GalaxyStyle g;
    const float r = spread * std::sqrt(-std::log(std::max(rng.uniform(), 1e-3f))) * 0.7f;
    g.centre = centre + rotate({r, 0}, rng.range(0, kTau));
    g.seed = rng.next();
    g.angle = rng.range(0, kPi);
    g.brightness = rng.range(0.5f, 1.0f);
    if (rng.chance(spiralShare)) {
      g.radius = rng.range(10, 26) * scene.unit;
      g.inclination = rng.range(0.2f, 1.3f);
      g.knots = 0.2f;
      g.dust = 0.3f;
    } else {
      g.elliptical = true;
      g.radius = rng.range(8, 30) * scene.unit;
      g.axisRatio = rng.range(0.55f, 0.95f);
      g.armColour = hex(0xd6b088);
      g.coreColour = hex(0xffeed6);
      g.bulgeLight = 1.1f;
    }
    paintGalaxyShape(scene.canvas, g);
  }
}

void giantElliptical(Scene& scene, Vec2 at, float radius) {
  GalaxyStyle g;
  g.centre = at;
  g.radius = radius;
  g.elliptical = true;
  g.axisRatio = 0.8f;
  g.angle = scene.rng.range(0, kPi);
  g.armColour = hex(0xd9b48a);
  g.coreColour = hex(0xfff0d8);
  g.bulgeLight = 1.3f;
  g.seed = fnv1a64(scene.subject.name) ^ 0x9e;
  paintGalaxyShape(scene.canvas, g);
}

void lensedArcs(Scene& scene, Vec2 centre, int count) {
  Rng rng = scene.rng.fork(0xa2c5);
  Mask mask(scene.canvas.width(), scene.canvas.height());
  for (int i = 0; i < count; ++i) {
    const float r = rng.range(110, 230) * scene.unit, a = rng.range(0, kTau);
    mask.ellipseOutline(centre, r, r * rng.range(0.85f, 1.0f), 0, rng.range(2.0f, 3.5f) * scene.unit, a, a + rng.range(0.15f, 0.45f));
  }
  mask.paint(scene.canvas, hex(0x8fb2ff), 0.55f, Blend::Add);
}

// Hot gas seen in X-rays (pink) and where the mass really is (blue), as in the famous maps.
void massMaps(Scene& scene, std::vector<Vec2> gas, std::vector<Vec2> mass, float elongation) {
  addField(scene, [&, gas, mass](Vec2 q) {
    Colour light{};
    for (Vec2 g : gas) {
      const Vec2 d = q - g;
      light += hex(0xff4fa8) * (0.4f * std::exp(-(d.x * d.x / elongation + d.y * d.y) * 9.0f) *
                                (0.7f + 0.5f * scene.noise.fbm(q.x * 4, q.y * 4, 3)));
    }
    for (Vec2 m : mass) {
      const Vec2 d = q - m;
      light += hex(0x3f7bff) * (0.32f * std::exp(-dot(d, d) * 6.0f));
    }
    return light;
  });
}

}  // namespace

void paintStarCluster(Scene& scene) {
  SkyStyle sky;
  sky.stars = 1.3f;
  paintSky(scene, sky);
  const Vec2 c = scene.centre;
  Rng rng = scene.rng.fork(0x5c);
  const float u = scene.unit;
  if (scene.is("hercules") || scene.is("omegacentauri") || scene.is("47tucanae") || scene.is("clusters")) {
    globular(scene, c, (scene.is("omegacentauri") ? 60.0f : 45.0f) * u, scene.is("omegacentauri") ? 14000 : 10000);
    return;
  }
  if (scene.is("pleiades")) {
    // The Seven Sisters' little dipper, blue-white in their dust.
    const Colour blue = hex(0xbcd0ff);
    std::vector<Star> stars = {{{40, 10}, 2.4f, blue},   {{150, 40}, 2.0f, blue},  {{125, -5}, 1.7f, blue},
                               {{-60, -40}, 1.8f, blue}, {{-20, -90}, 1.5f, blue}, {{-95, -75}, 1.4f, blue},
                               {{-55, -110}, 1.3f, blue}, {{-10, -150}, 1.1f, blue}, {{-140, 10}, 1.0f, blue}};
    for (const Star& s : scatter(rng, 70, {0, 0}, 160, blue, hex(0xffd8a0), 0.2f)) stars.push_back({s.at, s.brightness * 0.35f, s.colour});
    openCluster(scene, stars, 1.0f);
    return;
  }
  if (scene.is("hyades")) {
    std::vector<Star> stars = {{{-170, 60}, 3.0f, hex(0xffa860)},  {{-40, -20}, 1.4f, hex(0xffd6a0)}, {{-90, 10}, 1.3f, hex(0xffd6a0)},
                               {{-10, -60}, 1.2f, hex(0xffe8c0)}, {{60, -110}, 1.2f, hex(0xffe8c0)}, {{20, 30}, 1.2f, hex(0xffe0b0)},
                               {{110, 80}, 1.1f, hex(0xfff0d8)}};
    for (const Star& s : scatter(rng, 60, {-20, 0}, 170, hex(0xfff0d8), hex(0xffc890), 0.4f)) stars.push_back({s.at, s.brightness * 0.6f, s.colour});
    openCluster(scene, stars, 0);
    return;
  }
  if (scene.is("doublecluster")) {
    std::vector<Star> stars = scatter(rng, 90, {-170, -10}, 70, hex(0xc4d6ff), hex(0xff9a50), 0.08f);
    for (const Star& s : scatter(rng, 90, {170, 20}, 70, hex(0xc4d6ff), hex(0xff9a50), 0.08f)) stars.push_back(s);
    openCluster(scene, stars, 0);
    return;
  }
  if (scene.is("orioncluster")) {
    addField(scene, [&](Vec2 q) {
      const float gas = std::max(0.0f, scene.noise.fbm(q.x * 2.0f, q.y * 2.0f, 5) + 0.4f) * std::exp(-dot(q, q) * 1.5f);
      return hex(0xff4a6a) * (gas * 0.6f) + hex(0x5fd0c8) * (gas * gas * 0.4f);
    });
    std::vector<Star> stars = scatter(rng, 140, {0, 0}, 110, hex(0xffe6d0), hex(0xff9a6a), 0.3f);
    for (const Vec2 at : {Vec2{-10, -8}, Vec2{12, -4}, Vec2{0, 14}, Vec2{20, 12}}) stars.push_back({at, 2.2f, hex(0xdce6ff)});
    openCluster(scene, stars, 0);
    return;
  }
  // Open clusters: a loose group of bright young stars.
  openCluster(scene, scatter(rng, 110, {0, 0}, 130, hex(0xfff2dc), hex(0xffb870), 0.2f), 0);
}

void paintGalaxyCluster(Scene& scene) {
  // "virgo" names the constellation too: one picture shows the cluster inside its figure.
  if (scene.is("virgo")) return paintConstellation(scene);
  SkyStyle sky;
  sky.stars = 0.5f;
  sky.tint = hex(0x1a1a2a);
  paintSky(scene, sky);
  const Vec2 c = scene.centre;
  const float u = scene.unit;
  // Faint light of stars stripped from their galaxies fills the cluster.
  addField(scene, [&](Vec2 q) { return hex(0xd8c0a0) * (0.08f * std::exp(-dot(q, q) * 2.5f)); });
  if (scene.is("bullet") || scene.is("elgordo")) {
    const bool bullet = scene.is("bullet");
    galaxyCrowd(scene, c + Vec2{-170, 0} * u, 110 * u, 45, 0.25f);
    galaxyCrowd(scene, c + Vec2{170, 10} * u, 90 * u, 35, 0.25f);
    giantElliptical(scene, c + Vec2{-180, 0} * u, 50 * u);
    giantElliptical(scene, c + Vec2{180, 10} * u, 40 * u);
    massMaps(scene, {{-0.25f, 0.0f}, {bullet ? 0.42f : 0.2f, 0.03f}}, {{-0.62f, 0.0f}, {0.62f, 0.04f}}, bullet ? 1.0f : 2.5f);
    return;
  }
  if (scene.is("phoenix")) {
    massMaps(scene, {{0, 0}}, {}, 1.2f);
    addField(scene, [&](Vec2 q) {
      return hex(0x6f8aff) * (0.35f * std::pow(scene.noise.ridged(q.x * 3 + 1, q.y * 3, 4), 5.0f) * std::exp(-dot(q, q) * 5.0f));
    });
  }
  const int members = scene.is("virgo") || scene.is("coma") ? 110 : 80;
  galaxyCrowd(scene, c, (scene.is("virgo") ? 260.0f : 190.0f) * u, members, scene.is("virgo") ? 0.45f : 0.2f);
  giantElliptical(scene, c, 75 * u);
  if (scene.is("coma")) giantElliptical(scene, c + Vec2{120, -30} * u, 60 * u);
  if (!scene.is("virgo")) lensedArcs(scene, c, 9);
}

}  // namespace imagery
