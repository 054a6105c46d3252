// Compact, violent objects: pulsars sweeping their beams, magnetars tangled in field lines,
// quasars outshining their host galaxies.
#include <cmath>
#include <vector>

#include "galaxies.h"
#include "sky.h"

namespace imagery {
namespace {

// Two opposite cones of light along the beam axis.
void beams(Canvas& canvas, Vec2 centre, float angle, float length, float spread, Colour colour) {
  const Vec2 axis = rotate({0, -1}, angle);
  const Vec2 across{-axis.y, axis.x};
  const int x0 = std::max(0, static_cast<int>(centre.x - length)), x1 = std::min(canvas.width() - 1, static_cast<int>(centre.x + length));
  const int y0 = std::max(0, static_cast<int>(centre.y - length)), y1 = std::min(canvas.height() - 1, static_cast<int>(centre.y + length));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - centre;
      const float t = std::fabs(dot(d, axis)), w = std::fabs(dot(d, across));
      if (t < 1 || t > length) continue;
      const float width = 2.0f + t * spread;
      const float core = std::exp(-(w * w) / (width * width));
      const float fade = std::exp(-t / length * 2.2f);
      canvas.at(x, y) += colour * (core * fade * 0.55f) + grey(1.0f) * (std::exp(-(w * w) / 4.0f) * fade * 0.25f);
    }
}

// Closed dipole field lines, r = L sin²θ, around a tilted magnetic axis.
void fieldLines(Canvas& canvas, Vec2 centre, float angle, float smallest, int count, Colour colour, float alpha, float unit) {
  Mask mask(canvas.width(), canvas.height());
  for (int i = 0; i < count; ++i) {
    const float L = smallest * std::pow(1.45f, static_cast<float>(i));
    for (int side = -1; side <= 1; side += 2) {
      std::vector<Vec2> points;
      for (int k = 1; k < 80; ++k) {
        const float theta = kPi * k / 80.0f;
        const float r = L * std::sin(theta) * std::sin(theta);
        points.push_back(centre + rotate({side * r * std::sin(theta), -r * std::cos(theta)}, angle));
      }
      mask.polyline(points, 1.3f * unit);
    }
  }
  mask.paint(canvas, colour, alpha, Blend::Add);
}

void neutronStar(Canvas& canvas, Vec2 at, float unit, Colour colour) {
  glow(canvas, at, 40 * unit, colour * 0.35f, 1.2f);
  glow(canvas, at, 9 * unit, mix(colour, grey(1.0f), 0.6f) * 1.2f, 1.6f);
  Mask mask(canvas.width(), canvas.height());
  mask.disc(at, 7 * unit);
  mask.paint(canvas, grey(1.4f));
}

// The torus and jets a young pulsar blows into its nebula.
void windNebula(Scene& scene, Vec2 at, float angle, Colour colour) {
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  for (int ring = 0; ring < 3; ++ring) {
    Mask mask(canvas.width(), canvas.height());
    const float r = (70 + 45 * ring) * u;
    mask.ellipseOutline(at, r, r * 0.38f, angle, (6 - ring) * u);
    mask.paint(canvas, colour, 0.22f - ring * 0.05f, Blend::Add);
  }
  addField(scene, [&](Vec2 q) {
    const Vec2 d = rotate(q - (at - scene.centre) * (2.0f / canvas.height()), -angle);
    const float body = std::exp(-(d.x * d.x / 0.5f + d.y * d.y / 0.18f));
    return colour * (body * 0.35f * (0.6f + 0.5f * scene.noise.fbm(q.x * 4, q.y * 4, 4)));
  });
}

}  // namespace

void paintPulsar(Scene& scene) {
  const bool magnetar = scene.subject.subLabel == "Magnetars";
  SkyStyle sky;
  sky.tint = magnetar ? hex(0x2a1440) : hex(0x14203a);
  paintSky(scene, sky);
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  Rng rng = scene.rng.fork(0x9a15);
  Vec2 c = scene.centre;
  const float axis = rng.range(-0.6f, 0.6f);
  if (magnetar) {
    // Each magnetar in its own false colours, tangled in its field, flaring.
    static const Colour kTones[][3] = {{hex(0xc46bff), hex(0xff7ad8), hex(0x7a3cff)},
                                       {hex(0x7a8cff), hex(0x7ae0ff), hex(0x3a4cff)},
                                       {hex(0xff5ad0), hex(0xffa0c0), hex(0xa02a9a)}};
    const Colour* tone = kTones[rng.below(3)];
    addField(scene, [&](Vec2 q) { return tone[2] * (0.35f * std::exp(-dot(q, q) * 6.0f)); });
    fieldLines(canvas, c, axis, rng.range(30, 45) * u, 5 + rng.below(4), tone[0], 0.55f, u);
    fieldLines(canvas, c, axis + rng.range(0.3f, 0.8f), 60 * u, 3 + rng.below(3), tone[1], 0.25f, u);
    for (int i = 0, flares = 1 + rng.below(3); i < flares; ++i) {
      // A flare: a bright loop of plasma snapping off the surface.
      Mask flare(canvas.width(), canvas.height());
      const float a = rng.range(0, kTau), size = rng.range(14, 30);
      flare.ellipseOutline(c + rotate({(size + 6) * u, 0}, a), size * u, size * 0.55f * u, a, 4 * u, kPi, kTau);
      flare.paint(canvas, mix(tone[1], grey(1.0f), 0.6f), 0.8f, Blend::Add);
    }
    beams(canvas, c, axis, rng.range(180, 260) * u, 0.12f, tone[0] * 0.6f);
    neutronStar(canvas, c, u, mix(tone[0], grey(1.0f), 0.4f));
    return;
  }
  if (scene.is("psrb0943")) {
    // An old, slow pulsar off to one side, its beam sweeping the sky like a lighthouse's.
    const Vec2 at = c + Vec2{-200, 90} * u;
    for (int k = 1; k <= 4; ++k) beams(canvas, at, axis - 0.35f * k, 340 * u, 0.12f, hex(0x8fb4ff) * (0.35f / k));
    beams(canvas, at, axis, 420 * u, 0.1f, hex(0x8fb4ff));
    neutronStar(canvas, at, u, hex(0xbcd4ff));
    return;
  }
  if (scene.is("crabpulsar")) {
    // Close in on the nebula it powers: the pulsar's own wind, off-centre in an egg of filaments.
    c = scene.centre + Vec2{-170, 60} * u;
    addField(scene, [&](Vec2 q) {
      const Vec2 d = rotate(q - Vec2{-0.53f, 0.19f}, 0.5f) * 0.6f;
      const float shell = std::exp(-std::pow((d.x * d.x) / 0.7f + (d.y * d.y) / 0.38f, 2.0f));
      const float filaments = std::pow(scene.noise.ridged(q.x * 3.0f + 9, q.y * 3.0f, 5), 3.0f);
      return hex(0xff7a3a) * (shell * filaments * 0.9f) + hex(0x7a9aff) * (shell * 0.18f);
    });
  }
  if (scene.is("crabpulsar") || scene.is("vela")) {
    windNebula(scene, c, axis + kPi * 0.5f, scene.is("vela") ? hex(0x9fb8ff) : hex(0x8fa8ff));
    if (scene.is("vela"))
      addField(scene, [&](Vec2 q) {
        return hex(0xff4a6a) * (0.5f * std::pow(scene.noise.ridged(q.x * 2.5f + 4, q.y * 2.5f, 5), 4.0f));
      });
  }
  if (scene.is("psrj1748")) {
    // Deep inside a globular cluster.
    for (int i = 0; i < 2500; ++i) {
      const float r = 150 * u * std::sqrt(1.0f / std::pow(std::max(rng.uniform(), 0.02f), 0.7f) - 1.0f);
      const Vec2 at = c + rotate({r, 0}, rng.range(0, kTau));
      splat(canvas, at, 0.9f * u, mix(hex(0xffd9a0), grey(1.0f), rng.uniform()) * (0.12f + 0.4f * std::pow(rng.uniform(), 6.0f)));
    }
  }
  fieldLines(canvas, c, axis + 0.35f, 35 * u, 5, hex(0x6f9aff), 0.3f, u);
  beams(canvas, c, axis, 300 * u, 0.1f, hex(0x8fb4ff));
  neutronStar(canvas, c, u, hex(0xbcd4ff));
}

// A deep field: many faint, distant galaxies, with a foreground cluster's yellow galaxies and
// the arcs it lenses when `cluster` is set.
void deepField(Scene& scene, bool cluster) {
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  Rng rng = scene.rng.fork(0xdee9);
  for (int i = 0; i < 260; ++i) {
    GalaxyStyle g;
    g.centre = {rng.uniform() * canvas.width(), rng.uniform() * canvas.height()};
    g.radius = rng.range(4, 16) * u;
    g.inclination = rng.range(0.2f, 1.4f);
    g.angle = rng.range(0, kPi);
    g.elliptical = rng.chance(0.4f);
    g.brightness = rng.range(0.3f, 0.9f);
    g.seed = rng.next();
    paintGalaxyShape(canvas, g);
  }
  if (!cluster) return;
  const Vec2 core = scene.centre + Vec2{120, -60} * u;
  for (int i = 0; i < 24; ++i) {
    GalaxyStyle g;
    g.centre = core + Vec2{rng.normal() * 150, rng.normal() * 110} * u;
    g.radius = rng.range(14, 34) * u;
    g.elliptical = true;
    g.axisRatio = rng.range(0.6f, 0.95f);
    g.angle = rng.range(0, kPi);
    g.coreColour = hex(0xffd9a6);
    g.brightness = rng.range(0.8f, 1.4f);
    g.seed = rng.next();
    paintGalaxyShape(canvas, g);
  }
  Mask arcs(canvas.width(), canvas.height());
  for (int i = 0; i < 7; ++i) {
    const float r = rng.range(200, 300) * u, a = rng.range(0, kTau);
    arcs.ellipseOutline(core, r, r, 0, rng.range(2.0f, 3.5f) * u, a, a + rng.range(0.15f, 0.35f));
  }
  arcs.paint(canvas, hex(0x9fb8ff), 0.5f, Blend::Add);
}

void paintQuasar(Scene& scene) {
  SkyStyle sky;
  sky.tint = hex(0x141a30);
  paintSky(scene, sky);
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  Rng rng = scene.rng.fork(0x9a5a);
  const bool distant = scene.is("ulas1120") || scene.is("uhz1");
  // Each quasar where its own picture wants it: the most distant are faint red dots in deep
  // fields, marked by a ring.
  const Vec2 c = scene.centre + (scene.is("3c273")     ? Vec2{-200, -110}
                                 : scene.is("3c147")   ? Vec2{-40, -150}
                                 : scene.is("oj287")   ? Vec2{-260, 40}
                                 : scene.is("ulas1120") ? Vec2{230, -100}
                                 : scene.is("uhz1")    ? Vec2{-200, 130}
                                 : scene.is("j0529")   ? Vec2{230, 150}
                                 : scene.is("apm08279") ? Vec2{260, -120}
                                                       : Vec2{}) * u;
  if (distant) {
    deepField(scene, scene.is("uhz1"));
    glow(canvas, c, 10 * u, hex(0xff4a2a) * 0.8f, 1.6f);
    pointStar(canvas, c, 1.2f, hex(0xff8a6a), u, 0.0f);
    Mask marker(canvas.width(), canvas.height());
    marker.ring(c, 26 * u, 1.4f * u);
    marker.paint(canvas, palette::kAmber, 0.8f);
    return;
  }
  // The quasar's host, a faint smudge around the core; too far off to see for the most distant.
  GalaxyStyle host;
  host.centre = c;
  host.radius = 160 * u;
  host.inclination = rng.range(0.3f, 1.1f);
  host.angle = rng.range(0, kPi);
  host.arms = 2;
  host.brightness = 0.22f;
  host.knots = 0.4f;
  host.seed = fnv1a64(scene.subject.name);
  paintGalaxyShape(canvas, host);
  const Colour core = hex(0xd8e6ff);
  const float axis = rng.range(-0.8f, 0.8f);
  const Vec2 dir = rotate({0, -1}, axis);
  {
    const float length = (scene.is("3c273") ? 320 : 240) * u;
    for (int side = -1; side <= 1; side += 2) {
      if (scene.is("3c273") && side < 0) continue;
      for (float s = 12 * u; s < length; s += 0.75f) {
        const float t = s / length;
        const float knot = std::pow(std::max(0.0f, std::sin(t * 19.0f + side)), 10.0f);
        splat(canvas, c + dir * (s * side), (1.5f + 5.0f * t) * u, hex(0x9ab8ff) * (0.045f * (1.0f - t * 0.6f) * (1.0f + 2.0f * knot)));
      }
      // The jet spreads into a lobe where it runs into intergalactic gas.
      glow(canvas, c + dir * (length * side), 30 * u, hex(0x8a7aff) * 0.25f, 1.3f);
    }
  }
  const auto blaze = [&](Vec2 at, float scale) {
    glow(canvas, at, 110 * u * scale, core * 0.3f, 1.1f);
    glow(canvas, at, 22 * u * scale, mix(core, grey(1.0f), 0.5f) * 1.6f, 1.6f);
    pointStar(canvas, at, 3.0f * scale, mix(core, grey(1.0f), 0.4f), u, 5.0f * scale);
  };
  if (scene.is("apm08279")) {
    GalaxyStyle lens;
    lens.centre = c;
    lens.radius = 40 * u;
    lens.elliptical = true;
    lens.coreColour = hex(0xffd9a6);
    lens.seed = 7;
    paintGalaxyShape(canvas, lens);
    // Lensed by a foreground galaxy into a tight group of images and a faint arc.
    Mask arc(canvas.width(), canvas.height());
    arc.ellipseOutline(c, 118 * u, 118 * u, 0, 3 * u, 3.6f, 5.8f);
    arc.paint(canvas, core, 0.35f, Blend::Add);
    blaze(c + Vec2{-60, -90} * u, 0.8f);
    blaze(c + Vec2{70, -80} * u, 0.7f);
    blaze(c + Vec2{0, 110} * u, 0.45f);
    return;
  }
  if (scene.is("oj287")) {
    // Two black holes: the smaller one plunges through the bigger one's disc every twelve years.
    Mask orbit(canvas.width(), canvas.height());
    orbit.ellipseOutline(c + Vec2{60, -10} * u, 120 * u, 60 * u, -0.3f, 1.4f * u);
    orbit.paint(canvas, hex(0x9ab8ff), 0.5f, Blend::Add);
    blaze(c, 1.0f);
    blaze(c + Vec2{170, -40} * u, 0.45f);
    return;
  }
  if (scene.is("j0529")) {
    // The brightest quasar known: its disc alone would span the Solar System seven times over.
    glow(canvas, c, 320 * u, core * 0.25f, 1.0f);
  }
  blaze(c, 1.0f);
}

}  // namespace imagery
