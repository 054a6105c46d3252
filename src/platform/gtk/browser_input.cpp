#include "platform/gtk/browser_input.h"

#include <gtk/gtk.h>

#include <optional>

#include "platform/zoom.h"

namespace noctavia::platform::gtk {
namespace {

// GTK's numbers for a mouse's fourth and fifth buttons (X11 buttons 8 and 9).
constexpr guint kBackButton = 8;
constexpr guint kForwardButton = 9;

// WebKitGTK hands these two buttons to the page as a press of no button at all, the same for
// both, and does not move through the history itself; so they are taken here and never reach it.
gboolean on_button(GtkWidget* widget, GdkEventButton* event, gpointer) {
  if (event->button != kBackButton && event->button != kForwardButton) return FALSE;
  auto* view = WEBKIT_WEB_VIEW(widget);
  if (event->type == GDK_BUTTON_PRESS) {
    if (event->button == kBackButton && webkit_web_view_can_go_back(view)) webkit_web_view_go_back(view);
    if (event->button == kForwardButton && webkit_web_view_can_go_forward(view)) webkit_web_view_go_forward(view);
  }
  return TRUE;
}

std::optional<ZoomKey> zoom_key(const GdkEventKey* event) {
  const auto modifiers = event->state & gtk_accelerator_get_default_mod_mask();
  if ((modifiers & ~GDK_SHIFT_MASK) != GDK_CONTROL_MASK) return std::nullopt;
  switch (event->keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      return ZoomKey::in;
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
    case GDK_KEY_KP_Subtract:
      return ZoomKey::out;
    case GDK_KEY_0:
    case GDK_KEY_parenright:
    case GDK_KEY_KP_0:
    case GDK_KEY_KP_Insert:
      return ZoomKey::reset;
    default:
      return std::nullopt;
  }
}

gboolean on_key(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  const auto key = zoom_key(event);
  if (!key) return FALSE;
  auto* view = WEBKIT_WEB_VIEW(widget);
  const double level = next_zoom(webkit_web_view_get_zoom_level(view), *key);
  webkit_web_view_set_zoom_level(view, level);
  // Kept for the next run (written whole or not at all); a failed write only loses that, and
  // nothing may unwind into GTK.
  try {
    const auto& file = *static_cast<std::string*>(data);
    g_autofree gchar* folder = g_path_get_dirname(file.c_str());
    g_mkdir_with_parents(folder, 0700);
    const std::string text = format_zoom(level);
    g_file_set_contents(file.c_str(), text.c_str(), static_cast<gssize>(text.size()), nullptr);
  } catch (...) {
  }
  return TRUE;
}

}  // namespace

void attach_browser_input(WebKitWebView* view, std::string zoom_file) {
  g_autofree gchar* stored = nullptr;
  gsize length = 0;
  if (g_file_get_contents(zoom_file.c_str(), &stored, &length, nullptr))
    webkit_web_view_set_zoom_level(view, parse_zoom(std::string_view(stored, length)));
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_button), nullptr);
  g_signal_connect(view, "button-release-event", G_CALLBACK(on_button), nullptr);
  // Runs before the view's own handler, so the page never sees these keys.
  g_signal_connect_data(view, "key-press-event", G_CALLBACK(on_key), new std::string(std::move(zoom_file)),
                        +[](gpointer data, GClosure*) { delete static_cast<std::string*>(data); }, GConnectFlags{});
}

}  // namespace noctavia::platform::gtk
