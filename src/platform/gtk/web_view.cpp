#include "platform/gtk/web_view.h"

namespace noctavia::platform::gtk {

WebKitWebContext* new_web_context(const char* data_dir, const char* cache_dir) {
  g_autoptr(WebKitWebsiteDataManager) data =
      webkit_website_data_manager_new("base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  return webkit_web_context_new_with_website_data_manager(data);
}

WebKitWebView* new_web_view(WebKitWebContext* web, WebKitUserContentManager* content, bool developer_extras,
                            gboolean automation) {
  g_autoptr(WebKitSettings) settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, developer_extras);
  // window.open must reach the host's policy, which never opens a window but may send a web
  // address to the system browser (the console's fallback for external links).
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager", content,
                                            "settings", settings, "is-controlled-by-automation", automation, nullptr));
  const GdkRGBA background{10 / 255.0, 12 / 255.0, 15 / 255.0, 1.0};
  webkit_web_view_set_background_color(view, &background);
  return view;
}

}  // namespace noctavia::platform::gtk
