#include "platform/gtk/test_hooks.h"

#ifdef NOCTAVIA_TEST_HOOKS
#include <cstdio>

#include "platform/gtk/script_probe.h"
#endif

namespace noctavia::platform::test_hooks {

#ifdef NOCTAVIA_TEST_HOOKS
void configure_context(WebKitWebContext* context) { webkit_web_context_set_automation_allowed(context, TRUE); }
void attach(GtkWindow* window, WebKitWebView* view) { gtk::attach_script_probe(window, view); }
// The page's script sees it as an event; the test sees a line.
void presented(WebKitWebView* view) {
  std::printf("PRESENTED\n");
  std::fflush(stdout);
  webkit_web_view_evaluate_javascript(view, "dispatchEvent(new Event('noctavia-test:presented'))", -1, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}
void showed_error_page() {
  std::printf("ERROR-PAGE\n");
  std::fflush(stdout);
}
#else
void configure_context(WebKitWebContext*) {}
void attach(GtkWindow*, WebKitWebView*) {}
void presented(WebKitWebView*) {}
void showed_error_page() {}
#endif

}  // namespace noctavia::platform::test_hooks
