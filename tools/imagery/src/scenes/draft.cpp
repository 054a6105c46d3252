#include "draft.h"

#include <cmath>

#include "sky.h"

namespace imagery {
namespace {

struct InkStyle {
  Colour fill;
  float fillAlpha;
  Colour stroke;
  float strokeWidth;
};

InkStyle styleOf(Ink ink) {
  switch (ink) {
    case Ink::Body: return {hex(0x27303b), 1.0f, palette::kAmber, 2.2f};
    case Ink::Metal: return {hex(0x1f262f), 1.0f, palette::kInkDim, 1.6f};
    case Ink::Panel: return {hex(0x6a4318), 1.0f, palette::kAmber, 2.0f};
    case Ink::Dish: return {hex(0x3a4452), 1.0f, palette::kInk, 1.8f};
    case Ink::Gold: return {hex(0xb8742a), 1.0f, hex(0xffc27a), 1.6f};
    case Ink::Shield: return {hex(0x3a2c1c), 1.0f, palette::kAmberDim, 1.6f};
    case Ink::Glow: return {palette::kAmber, 1.0f, hex(0xffd9a8), 1.0f};
  }
  return {};
}

}  // namespace

Draft::Draft(Scene& scene, Vec2 origin, float scale)
    : scene_(scene),
      origin_(scene.centre + origin * scene.unit),
      unit_(scene.unit * scale),
      fill_(scene.canvas.width(), scene.canvas.height()),
      stroke_(scene.canvas.width(), scene.canvas.height()) {}

void Draft::fillAndStroke(Ink ink) {
  const InkStyle style = styleOf(ink);
  fill_.paint(scene_.canvas, style.fill, style.fillAlpha);
  stroke_.paint(scene_.canvas, style.stroke);
}

void Draft::shape(std::vector<Vec2> points, Ink ink) {
  for (Vec2& p : points) p = at(p);
  fill_.polygon(points);
  stroke_.polyline(points, styleOf(ink).strokeWidth * unit_, true);
  fillAndStroke(ink);
}

void Draft::rect(Vec2 c, Vec2 size, Ink ink, float angle) {
  const Vec2 h = size * 0.5f;
  shape({c + rotate({-h.x, -h.y}, angle), c + rotate({h.x, -h.y}, angle), c + rotate({h.x, h.y}, angle),
         c + rotate({-h.x, h.y}, angle)},
        ink);
}

void Draft::polygon(Vec2 c, float radius, int sides, Ink ink, float angle) {
  std::vector<Vec2> points;
  for (int i = 0; i < sides; ++i) points.push_back(c + rotate({radius, 0}, angle + kTau * i / sides));
  shape(points, ink);
}

void Draft::circle(Vec2 c, float radius, Ink ink) {
  fill_.disc(at(c), radius * unit_);
  stroke_.ring(at(c), radius * unit_, styleOf(ink).strokeWidth * unit_);
  fillAndStroke(ink);
}

void Draft::ellipse(Vec2 c, float rx, float ry, Ink ink, float angle) {
  fill_.ellipse(at(c), rx * unit_, ry * unit_, angle);
  stroke_.ellipseOutline(at(c), rx * unit_, ry * unit_, angle, styleOf(ink).strokeWidth * unit_);
  fillAndStroke(ink);
}

void Draft::panel(Vec2 c, Vec2 size, int columns, int rows, float angle) {
  rect(c, size, Ink::Panel, angle);
  const Vec2 h = size * 0.5f;
  for (int i = 1; i < columns; ++i) {
    const float x = -h.x + size.x * i / columns;
    stroke_.line(at(c + rotate({x, -h.y}, angle)), at(c + rotate({x, h.y}, angle)), 1.0f * unit_);
  }
  for (int j = 1; j < rows; ++j) {
    const float y = -h.y + size.y * j / rows;
    stroke_.line(at(c + rotate({-h.x, y}, angle)), at(c + rotate({h.x, y}, angle)), 1.0f * unit_);
  }
  stroke_.paint(scene_.canvas, palette::kAmber, 0.55f);
}

void Draft::dish(Vec2 c, float radius, float facing, float depth) {
  // The bowl: a parabola across the aperture, its vertex behind the centre.
  std::vector<Vec2> bowl;
  for (int i = 0; i <= 24; ++i) {
    const float s = -1.0f + 2.0f * i / 24.0f;
    bowl.push_back(c + rotate({-depth * radius * (1.0f - s * s), s * radius}, facing));
  }
  shape(bowl, Ink::Dish);
  // The feed on its struts at the focus.
  const Vec2 focus = c + rotate({radius * 0.55f, 0}, facing);
  line(c + rotate({0, -radius}, facing), focus, 1.2f, Ink::Dish);
  line(c + rotate({0, radius}, facing), focus, 1.2f, Ink::Dish);
  circle(focus, radius * 0.07f + 1.5f, Ink::Dish);
}

void Draft::dishFace(Vec2 c, float rx, float ry, float angle) {
  ellipse(c, rx, ry, Ink::Dish, angle);
  stroke_.ellipseOutline(at(c), rx * 0.62f * unit_, ry * 0.62f * unit_, angle, 1.0f * unit_);
  stroke_.ellipseOutline(at(c), rx * 0.28f * unit_, ry * 0.28f * unit_, angle, 1.0f * unit_);
  stroke_.paint(scene_.canvas, palette::kInkDim, 0.7f);
  circle(c, std::max(rx, ry) * 0.08f + 1.5f, Ink::Metal);
}

void Draft::line(Vec2 a, Vec2 b, float width, Ink ink) {
  stroke_.line(at(a), at(b), width * unit_);
  stroke_.paint(scene_.canvas, styleOf(ink).stroke);
}

void Draft::truss(Vec2 a, Vec2 b, float width) {
  const Vec2 dir = normalize(b - a), side = Vec2{-dir.y, dir.x} * (width * 0.5f);
  const float length = (b - a).length();
  const int bays = std::max(1, static_cast<int>(length / width));
  stroke_.line(at(a + side), at(b + side), 1.2f * unit_);
  stroke_.line(at(a - side), at(b - side), 1.2f * unit_);
  for (int i = 0; i < bays; ++i) {
    const Vec2 p = a + (b - a) * (static_cast<float>(i) / bays), q = a + (b - a) * (static_cast<float>(i + 1) / bays);
    stroke_.line(at(p + side), at(q - side), 0.9f * unit_);
    stroke_.line(at(q + side), at(q - side), 0.9f * unit_);
  }
  stroke_.paint(scene_.canvas, palette::kInkDim);
}

void Draft::wheel(Vec2 c, float radius) {
  circle(c, radius, Ink::Metal);
  stroke_.ring(at(c), radius * 0.55f * unit_, 1.2f * unit_);
  for (int i = 0; i < 12; ++i) {
    const Vec2 d = rotate({radius, 0}, kTau * i / 12);
    stroke_.line(at(c + d * 0.9f), at(c + d * 1.08f), 2.0f * unit_);
  }
  stroke_.paint(scene_.canvas, palette::kInkDim);
  circle(c, radius * 0.18f, Ink::Body);
}

void Draft::light(Vec2 c, float radius, Colour colour) {
  glow(scene_.canvas, at(c), radius * unit_, colour, 1.6f);
}

void draftingGround(Scene& scene) {
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  const Colour ground = hex(0x090b0e);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = ground;
  // A drafting grid centred on the drawing, major lines every fifth.
  Mask minor(canvas.width(), canvas.height()), major(canvas.width(), canvas.height());
  const float step = 32 * u;
  for (int i = -20; i <= 20; ++i) {
    const float x = scene.centre.x + i * step, y = scene.centre.y + i * step;
    Mask& m = (i % 5 == 0) ? major : minor;
    m.line({x, 0}, {x, static_cast<float>(canvas.height())}, 1.0f);
    m.line({0, y}, {static_cast<float>(canvas.width()), y}, 1.0f);
  }
  minor.paint(canvas, palette::kLine, 0.45f);
  major.paint(canvas, palette::kLine, 0.9f);
  Rng rng = scene.rng.fork(0xd5a);
  for (int i = 0; i < 60; ++i) {
    const Vec2 at{rng.uniform() * canvas.width(), rng.uniform() * canvas.height()};
    splat(canvas, at, 0.7f * u, mix(palette::kInkDim, grey(1.0f), rng.uniform()) * (0.2f + 0.5f * std::pow(rng.uniform(), 4.0f)));
  }
  // Registration marks in the corners.
  Mask marks(canvas.width(), canvas.height());
  const float inset = 22 * u, arm = 26 * u;
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  for (int corner = 0; corner < 4; ++corner) {
    const float sx = (corner & 1) ? -1.0f : 1.0f, sy = (corner & 2) ? -1.0f : 1.0f;
    const Vec2 c{(corner & 1) ? w - inset : inset, (corner & 2) ? h - inset : inset};
    const Vec2 points[] = {c + Vec2{0, arm * sy}, c, c + Vec2{arm * sx, 0}};
    marks.polyline(points, 1.5f * u);
  }
  marks.paint(canvas, palette::kAmberDim, 0.8f);
}

void dimensionLine(Scene& scene, float left, float right, float y) {
  Canvas& canvas = scene.canvas;
  const float u = scene.unit;
  Mask mask(canvas.width(), canvas.height());
  const Vec2 a = scene.centre + Vec2{left, y} * u, b = scene.centre + Vec2{right, y} * u;
  mask.line(a, b, 1.0f * u);
  for (const Vec2 end : {a, b}) mask.line(end + Vec2{0, -7 * u}, end + Vec2{0, 7 * u}, 1.2f * u);
  const Vec2 mid = (a + b) * 0.5f;
  mask.line(mid + Vec2{0, -4 * u}, mid + Vec2{0, 4 * u}, 1.2f * u);
  mask.paint(canvas, palette::kInkFaint, 0.9f);
}

}  // namespace imagery
