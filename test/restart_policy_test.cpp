#include <gtest/gtest.h>

#include "lib/restart_policy.h"

namespace noctavia {
namespace {

using Action = RestartPolicy::Action;
using namespace std::chrono_literals;

// Each case: the deaths of the web process, in seconds after start, and the answers expected.
struct Case {
  const char* name;
  std::vector<int> deaths;
  std::vector<Action> answers;
};

class Restarts : public testing::TestWithParam<Case> {};

TEST_P(Restarts, NeverLoopAndNeverComeBackFromTheErrorPage) {
  RestartPolicy policy(30s);
  const auto start = RestartPolicy::Clock::time_point{};
  std::vector<Action> answers;
  for (int second : GetParam().deaths) answers.push_back(policy.on_web_process_died(start + std::chrono::seconds(second)));
  EXPECT_EQ(answers, GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Restarts,
    testing::Values(
        Case{"one_death_reloads", {5}, {Action::reload}},
        Case{"a_quick_second_death_skips_the_video", {5, 6}, {Action::reload, Action::reload_without_boot_video}},
        Case{"a_third_gives_the_error_page",
             {5, 6, 7, 8, 9},
             {Action::reload, Action::reload_without_boot_video, Action::show_error_page, Action::nothing,
              Action::nothing}},
        Case{"deaths_far_apart_each_reload", {5, 100, 200}, {Action::reload, Action::reload, Action::reload}},
        Case{"once_skipped_the_video_stays_off",
             {5, 6, 100},
             {Action::reload, Action::reload_without_boot_video, Action::reload_without_boot_video}},
        Case{"deaths_spread_wider_than_the_window_never_give_up", {5, 30, 40, 80}, {Action::reload, Action::reload_without_boot_video,
                                                    Action::reload_without_boot_video, Action::reload_without_boot_video}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace noctavia
