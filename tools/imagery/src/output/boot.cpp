#include "boot.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "../core/mark.h"
#include "../scenes/sky.h"
#include "codecs.h"
#include "pictures.h"

namespace imagery {
namespace {

constexpr float kRingRadius = 46.0f;
constexpr float kLetterHeight = 64.0f;
constexpr float kGap = 48.0f;

float markLeft() { return (kBootWidth - (2 * kRingRadius + kGap + wordmarkWidth(kLetterHeight))) * 0.5f; }

// A bracket at each corner of a centred frame, as on the console's instruments.
void cornerBrackets(Canvas& canvas, float alpha) {
  Mask mask(canvas.width(), canvas.height());
  const float inset = 96, arm = 56;
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  for (int corner = 0; corner < 4; ++corner) {
    const float sx = (corner & 1) ? -1.0f : 1.0f, sy = (corner & 2) ? -1.0f : 1.0f;
    const Vec2 at{(corner & 1) ? w - inset : inset, (corner & 2) ? h - inset : inset};
    const Vec2 points[] = {at + Vec2{0, arm * sy}, at, at + Vec2{arm * sx, 0}};
    mask.polyline(points, 2.0f);
  }
  mask.paint(canvas, palette::kAmberDim, alpha);
}

void scanLine(Canvas& canvas, float y, float strength) {
  for (int row = std::max(0, static_cast<int>(y) - 90); row <= std::min(canvas.height() - 1, static_cast<int>(y) + 1); ++row) {
    const float behind = y - static_cast<float>(row);
    const float light = behind < 1.5f ? 0.85f : 0.16f * std::exp(-behind / 30.0f);
    for (int x = 0; x < canvas.width(); ++x) canvas.at(x, row) += palette::kAmber * (light * strength);
  }
}

}  // namespace

Canvas bootGround() {
  Canvas canvas(kBootWidth, kBootHeight);
  const Subject subject{"boot", "sky", "Boot", {}, {}, {}};
  Scene scene(subject, canvas);
  SkyStyle style;
  style.haze = 0.5f;
  style.stars = 0.7f;
  paintSky(scene, style);
  // The console's 64 px grid, fading out under a vignette from the top middle.
  for (int y = 0; y < kBootHeight; ++y)
    for (int x = 0; x < kBootWidth; ++x) {
      if ((x + 1) % 64 != 0 && (y + 1) % 64 != 0) continue;
      const float dx = (x - kBootWidth * 0.5f) / (kBootWidth * 1.2f), dy = y / (kBootHeight * 0.9f);
      const float fade = 1.0f - smoothstep(0.0f, 0.7f, std::sqrt(dx * dx + dy * dy));
      canvas.at(x, y) = mix(canvas.at(x, y), palette::kLine, 0.8f * fade);
    }
  return canvas;
}

Canvas bootFrame(const Canvas& ground, int index) {
  const float t = static_cast<float>(index) / kBootRate;
  Canvas canvas(kBootWidth, kBootHeight);
  const float rise = smoothstep(0.0f, 0.9f, t);
  for (int y = 0; y < kBootHeight; ++y)
    for (int x = 0; x < kBootWidth; ++x) canvas.at(x, y) = ground.at(x, y) * rise;

  cornerBrackets(canvas, smoothstep(0.6f, 1.1f, t) * 0.8f);
  if (t > 0.25f && t < 2.3f) scanLine(canvas, mix(-10.0f, kBootHeight + 100.0f, (t - 0.25f) / 2.0f), 1.0f);
  if (t > 2.9f && t < 4.5f) scanLine(canvas, mix(-10.0f, kBootHeight + 100.0f, (t - 2.9f) / 1.6f), 0.45f);

  const float cy = kBootHeight * 0.5f;
  const Vec2 ring{markLeft() + kRingRadius, cy};
  // The dot pops in with a small overshoot once the ring has closed.
  const float pop = clamp01((t - 1.4f) / 0.25f);
  const float dot = pop <= 0 ? 0.0f : 1.0f + 0.25f * std::sin(pop * kPi) * (1.0f - pop);
  paintMark(canvas, ring, kRingRadius, smoothstep(0.55f, 1.45f, t), dot);
  const float wordLeft = ring.x + kRingRadius + kGap;
  paintWordmark(canvas, {wordLeft, cy}, kLetterHeight, clamp01((t - 1.55f) / 1.1f));

  // A progress rule under the name, filling while the console "warms up".
  const float barY = cy + 92, barWidth = wordmarkWidth(kLetterHeight);
  Mask mask(kBootWidth, kBootHeight);
  if (t > 2.4f) {
    mask.line({wordLeft, barY}, {wordLeft + barWidth, barY}, 2.0f);
    mask.paint(canvas, palette::kLineBright, smoothstep(2.4f, 2.7f, t));
    const float fill = smoothstep(2.6f, 4.3f, t);
    if (fill > 0) {
      mask.line({wordLeft, barY}, {wordLeft + barWidth * fill, barY}, 3.0f);
      for (int tick = 0; tick <= 10 && tick <= fill * 10; ++tick)
        mask.line({wordLeft + barWidth * tick / 10, barY + 8}, {wordLeft + barWidth * tick / 10, barY + 14}, 1.5f);
      mask.paint(canvas, palette::kAmber);
    }
  }
  // A blinking cursor after the name.
  if (t > 2.7f && std::fmod(t - 2.7f, 0.5f) < 0.25f) {
    const float x = wordLeft + wordmarkWidth(kLetterHeight) + 22;
    const Vec2 block[] = {{x, cy - 32}, {x + 20, cy - 32}, {x + 20, cy + 32}, {x, cy + 32}};
    mask.polygon(block);
    mask.paint(canvas, palette::kAmber, 0.9f);
  }

  // Hand over to the console's own ground colour.
  const float handover = smoothstep(4.5f, 5.0f, t);
  if (handover > 0)
    for (int y = 0; y < kBootHeight; ++y)
      for (int x = 0; x < kBootWidth; ++x) canvas.at(x, y) = mix(canvas.at(x, y), palette::kBackground, handover);
  return canvas;
}

void writeBootFrames(const std::filesystem::path& dir) {
  const Canvas ground = bootGround();
  const bool toStdout = dir == "-";
  if (!toStdout) std::filesystem::create_directories(dir);
  for (int i = 0; i < kBootFrames; ++i) {
    const Pixels8 frame = toPixels(bootFrame(ground, i), true);
    if (toStdout) {
      if (std::fwrite(frame.bytes.data(), 1, frame.bytes.size(), stdout) != frame.bytes.size())
        throw std::runtime_error("cannot write frames to standard output");
    } else {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%04d.png", i);
      writeIfChanged(dir / name, encodePng(frame, 3));
    }
  }
  std::fflush(stdout);
}

}  // namespace imagery
