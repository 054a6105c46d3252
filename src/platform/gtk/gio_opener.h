// Opens URLs and folders with the desktop's default handlers through GIO: no shell, no command
// line built from page input, and no call that waits on the main loop: every answer comes back
// through the reply once GIO or the file manager has answered.
#pragma once

#include "bridge/bridge.h"

namespace noctavia::platform::gtk {

class GioOpener final : public bridge::Opener {
 public:
  void open_url(const std::string& url, bridge::Reply done) override;
  void reveal_items(const std::vector<std::string>& paths, bridge::Reply done) override;
};

}  // namespace noctavia::platform::gtk
