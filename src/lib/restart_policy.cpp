#include "lib/restart_policy.h"

namespace noctavia {

RestartPolicy::Action RestartPolicy::on_web_process_died(Clock::time_point now) {
  if (gave_up_) return Action::nothing;
  while (!deaths_.empty() && now - deaths_.front() > window_) deaths_.pop_front();
  deaths_.push_back(now);
  switch (deaths_.size()) {
    case 1:
      return boot_video_skipped_ ? Action::reload_without_boot_video : Action::reload;
    case 2:
      boot_video_skipped_ = true;
      return Action::reload_without_boot_video;
    default:
      gave_up_ = true;
      return Action::show_error_page;
  }
}

}  // namespace noctavia
