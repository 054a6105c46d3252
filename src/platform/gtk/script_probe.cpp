#include "platform/gtk/script_probe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace noctavia::platform::gtk {
namespace {

struct Probe {
  GtkWindow* window = nullptr;
  std::string script;
  bool ran = false;  // on this page
  int deaths = 0;    // of the web process
  int deaths_at_start = 0;
  std::string error;
};

void finish_script(Probe* probe) {
  if (!std::getenv("NOCTAVIA_TEST_KEEP_OPEN")) gtk_window_close(probe->window);
}

void report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void on_script_done(GObject* view, GAsyncResult* result, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value) {
    g_autofree char* json = jsc_value_to_json(value, 0);
    report(std::string("RESULT ") + (json ? json : "null"));
    return finish_script(probe);
  }
  // A web process that dies under the script fails it, sometimes before its death is signalled:
  // wait a few seconds, and if it died the script runs again on the next page.
  probe->error = error ? error->message : "unknown";
  g_timeout_add(5000, [](gpointer data) -> gboolean {
    auto* probe = static_cast<Probe*>(data);
    if (probe->deaths == probe->deaths_at_start) {
      report("SCRIPT-ERROR " + probe->error);
      finish_script(probe);
    }
    return G_SOURCE_REMOVE;
  }, probe);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  if (event != WEBKIT_LOAD_FINISHED || probe->ran) return;
  probe->ran = true;
  int width = 0, height = 0;
  gtk_window_get_size(probe->window, &width, &height);
  std::ostringstream line;
  line << "WINDOW title=" << gtk_window_get_title(probe->window) << " size=" << width << "x" << height
       << " resizable=" << gtk_window_get_resizable(probe->window) << " uri=" << webkit_web_view_get_uri(view);
  report(line.str());
  if (probe->script.empty()) return;
  probe->deaths_at_start = probe->deaths;
  webkit_web_view_call_async_javascript_function(view, probe->script.c_str(), -1, nullptr, nullptr, "probe-script.js",
                                                 nullptr, on_script_done, probe);
}

}  // namespace

void attach_script_probe(GtkWindow* window, WebKitWebView* view) {
  auto* probe = new Probe();  // kept for the whole run: a timer may still refer to it
  probe->window = window;
  if (const char* path = std::getenv("NOCTAVIA_TEST_SCRIPT")) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    probe->script = text.str();
  }
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), probe);
  // Reported for the tests that count restarts; a script that was running is run again.
  g_signal_connect(view, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, Probe* p) {
                     report("WEB-PROCESS-TERMINATED");
                     ++p->deaths;
                     p->ran = false;
                   }),
                   probe);
}

}  // namespace noctavia::platform::gtk
