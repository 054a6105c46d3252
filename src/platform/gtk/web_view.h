// How every web view of ours is made, for the host and the benchmark's bare window alike, so the
// start-up floor the benchmark measures is the host's own set-up around an empty page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace noctavia::platform::gtk {

// A web context whose local storage, databases and cache live under the two folders. The caller
// owns the reference.
WebKitWebContext* new_web_context(const char* data_dir, const char* cache_dir);

// A web view on that context and content manager: JavaScript on, window.open passed to the
// view's "create" signal rather than refused by the engine, the console's background behind the
// page while it loads. A floating reference, like any new widget.
WebKitWebView* new_web_view(WebKitWebContext* web, WebKitUserContentManager* content, bool developer_extras,
                            gboolean automation);

}  // namespace noctavia::platform::gtk
