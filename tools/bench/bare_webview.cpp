// The web engine's start-up floor: a GTK window of 1280 by 840 and a web view made by the host's
// own set-up (platform/gtk/web_view.h) under its renderer choice (compat.h), loading an empty
// page instead of the console. It speaks the test host's protocol, so the benchmark drives both
// alike: NOCTAVIA_TEST_SCRIPT names a file evaluated in the page as the body of an async function
// once the page has loaded; its value is printed as "RESULT <json>" (or "SCRIPT-ERROR <message>")
// and the window closes.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "platform/gtk/compat.h"
#include "platform/gtk/script_probe.h"
#include "platform/gtk/web_view.h"

namespace {

constexpr const char* kEmptyPage = "data:text/html,<!doctype html><html lang=en><title>empty</title><body></body></html>";

}  // namespace

int main() {
  // The host picks its renderer the same way before GTK starts; without it the floor would run
  // on a different drawing path from the app it is the floor of.
  noctavia::platform::gtk::choose_renderer();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "noctavia-bench-bare: cannot open a display\n");
    return 1;
  }

  g_autofree gchar* data_dir = g_build_filename(g_get_user_data_dir(), "noctavia-bench-bare", nullptr);
  g_autofree gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), "noctavia-bench-bare", nullptr);
  g_autoptr(WebKitWebContext) web = noctavia::platform::gtk::new_web_context(data_dir, cache_dir);
  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  WebKitWebView* view = noctavia::platform::gtk::new_web_view(web, content, /*developer_extras=*/false, FALSE);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare web view");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 840);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  noctavia::platform::gtk::attach_script_probe(GTK_WINDOW(window), view);

  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));
  webkit_web_view_load_uri(view, kEmptyPage);
  gtk_main();
  return 0;
}
