// Page zoom as a browser steps it, kept between runs as a short text. No platform code: the GTK
// backend applies the level to its web view (platform/gtk/browser_input.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace noctavia::platform {

// The levels Ctrl+plus and Ctrl+minus step through, as in a browser's zoom menu.
inline constexpr std::array<double, 13> kZoomSteps{0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

enum class ZoomKey { in, out, reset };

// The level after a zoom key: the next step above or below `level` (which need not be a step),
// held at the two ends.
inline double next_zoom(double level, ZoomKey key) {
  constexpr double kSame = 1e-6;
  switch (key) {
    case ZoomKey::reset:
      return 1.0;
    case ZoomKey::in: {
      const auto step = std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [&](double s) { return s > level + kSame; });
      return step == kZoomSteps.end() ? kZoomSteps.back() : *step;
    }
    case ZoomKey::out: {
      const auto step = std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(), [&](double s) { return s < level - kSame; });
      return step == kZoomSteps.rend() ? kZoomSteps.front() : *step;
    }
  }
  return level;
}

// A stored level read back: a plain decimal number within the steps' range, else 1, so a damaged
// or foreign file changes nothing.
inline double parse_zoom(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  double level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  const bool whole = error == std::errc{} && end == text.data() + text.size();
  return whole && std::isfinite(level) && level >= kZoomSteps.front() && level <= kZoomSteps.back() ? level : 1.0;
}

inline std::string format_zoom(double level) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, level);
  return error == std::errc{} ? std::string(text, end) + "\n" : "1\n";
}

}  // namespace noctavia::platform
