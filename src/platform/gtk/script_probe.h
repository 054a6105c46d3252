// A scripted look into a running web view, for the host's test build and the benchmark programs
// (never the shipped program): once the page has first loaded, print a "WINDOW …" line, evaluate
// the script named by NOCTAVIA_TEST_SCRIPT as the body of an async function, print
// "RESULT <json>" or "SCRIPT-ERROR <message>", then close the window (unless
// NOCTAVIA_TEST_KEEP_OPEN is set), so the program exits the normal way. Each death of the web
// process prints "WEB-PROCESS-TERMINATED"; a script it cut short runs again on the next page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace noctavia::platform::gtk {

void attach_script_probe(GtkWindow* window, WebKitWebView* view);

}  // namespace noctavia::platform::gtk
