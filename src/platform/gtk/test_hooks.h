// Hooks that only the test build of the host compiles in (NOCTAVIA_TEST_HOOKS): automation, a
// script evaluated in the page once it has loaded, and a report of the window. The shipped
// program has none of them and takes no options.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace noctavia::platform::test_hooks {

#ifdef NOCTAVIA_TEST_HOOKS
inline constexpr gboolean kAutomation = TRUE;
#else
inline constexpr gboolean kAutomation = FALSE;
#endif

void configure_context(WebKitWebContext* context);
void attach(GtkWindow* window, WebKitWebView* view);
// A later start of the program brought the window to the front.
void presented(WebKitWebView* view);
// The web process gave up and the window shows the error page.
void showed_error_page();

}  // namespace noctavia::platform::test_hooks
