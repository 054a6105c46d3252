// What the host does when the web process that draws the console dies. Platform-free.
//
// A web process that dies at once again after a reload (a broken media stack killing it as the
// boot video starts, say) must not be restarted forever: the first death is answered with a
// reload, a second one within a short window with a reload that skips the boot video, and a
// third with an error page that needs no web process at all.
#pragma once

#include <chrono>
#include <deque>

namespace noctavia {

class RestartPolicy {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Action { reload, reload_without_boot_video, show_error_page, nothing };

  explicit RestartPolicy(Clock::duration window = std::chrono::seconds(30)) : window_(window) {}

  // The answer to one death of the web process at `now`.
  Action on_web_process_died(Clock::time_point now);

  // True once a reload has skipped the boot video: every later reload skips it too.
  bool boot_video_skipped() const { return boot_video_skipped_; }

 private:
  Clock::duration window_;
  std::deque<Clock::time_point> deaths_;  // within the window
  bool boot_video_skipped_ = false;
  bool gave_up_ = false;
};

}  // namespace noctavia
