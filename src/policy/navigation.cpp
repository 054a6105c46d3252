#include "policy/navigation.h"

#include "bridge/bridge.h"

namespace noctavia::policy {

bool is_app_url(std::string_view app_origin, std::string_view url) {
  return !app_origin.empty() && url.size() > app_origin.size() && url.starts_with(app_origin) &&
         url[app_origin.size()] == '/';
}

Decision decide(std::string_view app_origin, const Navigation& navigation) {
  if (navigation.kind != Request::NewWindow && is_app_url(app_origin, navigation.url)) return Decision::Allow;
  // Never a second window, and nothing off our origin inside this one.
  return navigation.user_gesture && bridge::url_in_scope(navigation.url) ? Decision::OpenExternally : Decision::Drop;
}

}  // namespace noctavia::policy
