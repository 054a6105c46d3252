// What a browser window does with a mouse's back and forward buttons and with its zoom keys,
// which WebKitGTK leaves to the application.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace noctavia::platform::gtk {

// The back and forward buttons move through the page's session history, where the console keeps
// its visited views; Ctrl with plus, minus or zero zooms the page, and the level is kept in
// `zoom_file` for the next run.
void attach_browser_input(WebKitWebView* view, std::string zoom_file);

}  // namespace noctavia::platform::gtk
