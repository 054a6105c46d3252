#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/zoom.h"

namespace noctavia::platform {
namespace {

TEST(Zoom, StepsLikeABrowser) {
  struct Case {
    const char* name;
    double level;
    ZoomKey key;
    double expected;
  };
  const std::vector<Case> cases{
      {"in from 100 %", 1.0, ZoomKey::in, 1.1},
      {"out from 100 %", 1.0, ZoomKey::out, 0.9},
      {"in between two steps", 1.3, ZoomKey::in, 1.5},
      {"out between two steps", 1.3, ZoomKey::out, 1.25},
      {"in a hair under a step", 1.0999999, ZoomKey::in, 1.25},
      {"held at the top", 3.0, ZoomKey::in, 3.0},
      {"held at the bottom", 0.5, ZoomKey::out, 0.5},
      {"back inside from beyond the top", 5.0, ZoomKey::out, 3.0},
      {"reset", 2.5, ZoomKey::reset, 1.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(next_zoom(c.level, c.key), c.expected) << c.name;
}

TEST(Zoom, ReadsBackOnlyALevelItCouldHaveWritten) {
  struct Case {
    std::string text;
    double expected;
  };
  const std::vector<Case> cases{
      {format_zoom(1.25), 1.25}, {"0.67", 0.67}, {"3\n", 3.0},  {"", 1.0},       {"1.5x", 1.0},
      {"nan", 1.0},              {"-2", 1.0},    {"40", 1.0},   {"0.1", 1.0},    {std::string("1.5\0", 4), 1.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parse_zoom(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace noctavia::platform
