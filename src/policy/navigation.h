// What the web view may show and what goes to the system browser, decided without a platform:
// the backend describes each navigation, new-window request and link click, and does what the
// answer says.
#pragma once

#include <string_view>

namespace noctavia::policy {

enum class Request {
  Navigation,  // any other load of the page: a location change, a form, a reload, history, a drop
  LinkClick,   // a link followed in the view itself
  NewWindow,   // window.open, or a link aimed at another browsing context
};

enum class Decision {
  Allow,           // the view loads it
  OpenExternally,  // the view does not load it; the system's default handler opens it
  Drop,            // nothing happens
};

struct Navigation {
  Request kind;
  std::string_view url;  // as the web view canonicalised it
  bool user_gesture;     // a click or key press of the user is behind it
};

// True when `url` lies under `app_origin` ("noctavia://app", or the development server's
// origin): the origin itself followed by "/".
bool is_app_url(std::string_view app_origin, std::string_view url);

// Only the app's own pages ever show, so nothing can replace the console with a page it cannot
// come back from (about:blank, a blob: or data: document, a remote site), and never in a second
// window. An address off our origin reaches the system browser only when a user gesture is in
// force and the opener's scope admits it; everything else is dropped.
Decision decide(std::string_view app_origin, const Navigation& navigation);

}  // namespace noctavia::policy
