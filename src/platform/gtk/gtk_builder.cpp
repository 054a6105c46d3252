// The GTK 3 + WebKitGTK (4.1 API) backend: a single-instance application with one window and one
// web view, the pack served under a custom scheme, the invoke channel in an isolated script
// world, the durable copy of the console's lists, a bounded restart of a dying web process, and
// a navigation policy that keeps remote pages out of the app.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "lib/restart_policy.h"
#include "lists/list_keeper.h"
#include "pack/serve.h"
#include "platform/gtk/browser_input.h"
#include "platform/gtk/compat.h"
#include "platform/gtk/gio_opener.h"
#include "platform/gtk/page_scripts.h"
#include "platform/gtk/test_hooks.h"
#include "platform/gtk/web_view.h"
#include "platform/platform.h"
#include "policy/navigation.h"

namespace noctavia::platform {
namespace {

constexpr const char* kScheme = "noctavia";
constexpr const char* kHandlerName = "noctavia";
constexpr const char* kBridgeWorld = "noctavia-bridge";

#ifdef NOCTAVIA_DEV_SERVER
constexpr bool kDevServer = true;
#else
constexpr bool kDevServer = false;
#endif

struct Window {
  const Shell* shell = nullptr;
  const Host* host = nullptr;
  const FeedSettings* settings = nullptr;
  bool link_interception = false;
  gtk::GioOpener opener;
  std::unique_ptr<lists::ListKeeper> lists;
  RestartPolicy restarts;
  std::string origin;  // "noctavia://app", or the development server's origin
  std::string failure;  // why the window could not be brought up
  GtkWidget* window = nullptr;
  GtkStack* pages = nullptr;  // the web view, or the error page once the web process gave up
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;  // owned by the view
  std::unique_ptr<WebKitUserScript, void (*)(WebKitUserScript*)> lists_script{nullptr, webkit_user_script_unref};
};

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_app_uri(const Window& app, std::string_view uri) {
  return uri.size() > app.origin.size() && starts_with(uri, app.origin) && uri[app.origin.size()] == '/';
}

void finish(WebKitURISchemeRequest* request, pack::Response response, const std::string& policy = {}) {
  // The bytes move into GBytes, which frees them through its destroy notify.
  auto body = std::make_unique<pack::Bytes>(std::move(response.bytes));
  const auto size = body->size();
  const auto* data = body->data();
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      data, size, [](gpointer bytes) { delete static_cast<pack::Bytes*>(bytes); }, body.release());
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(reply, response.status, response.status == 200 ? "OK" : "Not Found");
  webkit_uri_scheme_response_set_content_type(reply, response.content_type.c_str());
  if (!policy.empty() && response.content_type.starts_with("text/html")) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
    webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership
  }
  webkit_uri_scheme_request_finish_with_response(request, reply);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& app = *static_cast<Window*>(data);
  try {
    const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
    const std::string_view root = "noctavia://app";
    if (!starts_with(uri, root) || uri.size() == root.size() || uri[root.size()] != '/')
      return finish(request, {404, "text/plain", {}});
    auto answer = app.host->respond(uri.substr(root.size()));
    finish(request, std::move(answer.response), answer.content_security_policy);
  } catch (const std::exception& error) {  // nothing may unwind into WebKit: the load fails instead
    g_autoptr(GError) failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, error.what());
    webkit_uri_scheme_request_finish_error(request, failure);
  }
}

// One invoke call waiting for its outcome. It is answered exactly once: by settle(), or with an
// error if it is dropped unanswered, so no call of the page's hangs.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCValue* message)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() {
    settle(bridge::Error{"the host dropped this call"});
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  void settle(const bridge::Result& result) {
    if (std::exchange(answered_, true)) return;
    if (const auto* error = std::get_if<bridge::Error>(&result)) {
      webkit_script_message_reply_return_error_message(reply_, error->message.c_str());
      return;
    }
    const auto text = std::get<nlohmann::json>(result).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    g_autoptr(JSCValue) value = jsc_value_new_string(context_, text.c_str());
    webkit_script_message_reply_return_value(reply_, value);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  bool answered_ = false;
};

gboolean on_script_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto& app = *static_cast<Window*>(data);
  // Shared by the reply callback, which may run later (a list is written on the writer thread).
  auto pending = std::make_shared<PendingReply>(reply, message);
  try {
    g_autofree char* text = jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr;
    auto parsed = bridge::parse_call(text ? text : "");
    if (auto* error = std::get_if<bridge::Error>(&parsed)) {
      pending->settle(*error);
      return TRUE;
    }
    const auto& call = std::get<bridge::Call>(parsed);
    // The handler lives in an isolated world injected into our own top frame only; the page's
    // address is checked again here in case the view has moved elsewhere.
    const char* uri = webkit_web_view_get_uri(app.view);
    const bridge::Caller caller{app.shell->window.label, uri && is_app_uri(app, uri)};
    app.host->invoke(caller, call, {app.opener, *app.lists},
                     [pending](const bridge::Result& result) { pending->settle(result); });
  } catch (const std::exception& error) {  // nothing may unwind into WebKit
    pending->settle(bridge::Error{std::string("the host failed on this call: ") + error.what()});
  }
  return TRUE;
}

// What the view may show and what reaches the system browser is the platform-free policy's
// decision; this only describes the request to it and carries out the answer.
bool follow_policy(Window& app, policy::Request kind, WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string url = uri ? uri : "";
  switch (policy::decide(app.origin, {kind, url, webkit_navigation_action_is_user_gesture(action) != FALSE})) {
    case policy::Decision::Allow:
      return true;
    case policy::Decision::OpenExternally:
      app.opener.open_url(url, [](const bridge::Result&) {});  // nobody waits for this one
      return false;
    case policy::Decision::Drop:
      return false;
  }
  return false;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const auto kind = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? policy::Request::NewWindow
                    : webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED
                        ? policy::Request::LinkClick
                        : policy::Request::Navigation;
  bool allowed = false;
  try {
    allowed = follow_policy(*static_cast<Window*>(data), kind, action);
  } catch (...) {  // nothing may unwind into WebKit; a request that failed to decide is dropped
  }
  if (allowed) webkit_policy_decision_use(decision);
  else webkit_policy_decision_ignore(decision);
  return TRUE;
}

// window.open arrives here rather than as a policy decision; the policy never grants a view.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  try {
    follow_policy(*static_cast<Window*>(data), policy::Request::NewWindow, action);
  } catch (...) {  // nothing may unwind into WebKit
  }
  return nullptr;
}

// The page is an app, not a document: its context menu keeps editing and copying only, so it
// offers no way to navigate, reload or open anything inside the app.
gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
  static constexpr WebKitContextMenuAction kKept[] = {
      WEBKIT_CONTEXT_MENU_ACTION_COPY,          WEBKIT_CONTEXT_MENU_ACTION_CUT,
      WEBKIT_CONTEXT_MENU_ACTION_PASTE,         WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
      WEBKIT_CONTEXT_MENU_ACTION_DELETE,        WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
      WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS, WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
      WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
      WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING, WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT};
  g_autoptr(GPtrArray) kept = g_ptr_array_new_with_free_func(g_object_unref);
  for (GList* item = webkit_context_menu_get_items(menu); item; item = item->next) {
    auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
    const auto action = webkit_context_menu_item_get_stock_action(entry);
    if (std::find(std::begin(kKept), std::end(kKept), action) != std::end(kKept))
      g_ptr_array_add(kept, g_object_ref(entry));
  }
  webkit_context_menu_remove_all(menu);
  for (guint i = 0; i < kept->len; ++i) webkit_context_menu_append(menu, WEBKIT_CONTEXT_MENU_ITEM(g_ptr_array_index(kept, i)));
  return webkit_context_menu_get_n_items(menu) == 0;  // TRUE: no menu at all
}

// A script injected at document start into the app's own top frame; `world` null: the page's.
WebKitUserScript* page_script(const std::string& source, const char* world, const std::string& origin) {
  const std::string pattern = origin + "/*";
  const char* allow[] = {pattern.c_str(), nullptr};
  return world ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, allow, nullptr)
               : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
}

void add_script(WebKitUserContentManager* manager, const std::string& source, const char* world,
                const std::string& origin) {
  g_autoptr(WebKitUserScript) script = page_script(source, world, origin);
  webkit_user_content_manager_add_script(manager, script);
}

// A frozen, read-only property of the page's window, defined before any of the page's scripts.
std::string frozen_global(std::string_view name, const nlohmann::json& values) {
  return "Object.defineProperty(window, '" + std::string(name) + "', { value: Object.freeze(" +
         values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ") });";
}

std::string settings_script(const FeedSettings& settings) {
  return frozen_global("__NOCTAVIA_SETTINGS__", {{"pictureApiKey", settings.picture_api_key},
                                                  {"pictureBaseUrl", settings.picture_base_url},
                                                  {"newsBaseUrl", settings.news_base_url}});
}

// The host's copy of the lists, which the console starts from: every page loaded later in the
// run (after a reload, say) gets the latest texts, so the script is replaced at each change.
void refresh_lists_script(Window& app) {
  if (app.lists_script) webkit_user_content_manager_remove_script(app.content, app.lists_script.get());
  app.lists_script.reset(
      page_script(frozen_global("__NOCTAVIA_LISTS__", nlohmann::json(app.lists->lists())), nullptr, app.origin));
  webkit_user_content_manager_add_script(app.content, app.lists_script.get());
}

// Runs `job` on the main loop; callable from any thread.
void post_to_main_loop(std::function<void()> job) {
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        try {
          (*static_cast<std::function<void()>*>(data))();
        } catch (...) {  // nothing may unwind into GLib
        }
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(job)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

std::string start_uri(const Window& app) {
  const std::string uri = app.origin + "/" + app.shell->window.content;
  return app.restarts.boot_video_skipped() ? uri + "?boot-video=off" : uri;
}

// Shown in place of the web view once its process has died three times in a short while: made
// of plain widgets, so it needs no web process and cannot die the same way.
GtkWidget* error_page() {
  GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
  gtk_widget_set_halign(page, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(page, GTK_ALIGN_CENTER);
  gtk_container_set_border_width(GTK_CONTAINER(page), 48);
  auto add_label = [page](const char* markup, bool selectable) {
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_label_set_markup(GTK_LABEL(label), markup);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 72);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_selectable(GTK_LABEL(label), selectable);
    gtk_container_add(GTK_CONTAINER(page), label);
  };
  add_label("<span size='x-large' weight='bold'>Noctavia cannot show its console</span>", false);
  add_label(
      "The web engine that draws the console stopped three times in a row while starting. Most often this "
      "means that the GStreamer media plugins it needs to play the boot video are missing or incomplete.",
      false);
  add_label("Install them, then start Noctavia again:", false);
  add_label("<tt>sudo apt install gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav</tt>", true);
  return page;
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto& app = *static_cast<Window*>(data);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  switch (app.restarts.on_web_process_died(RestartPolicy::Clock::now())) {
    case RestartPolicy::Action::reload:
    case RestartPolicy::Action::reload_without_boot_video:
      try {
        webkit_web_view_load_uri(view, start_uri(app).c_str());
      } catch (...) {  // nothing may unwind into WebKit
      }
      break;
    case RestartPolicy::Action::show_error_page:
      gtk_stack_set_visible_child_name(app.pages, "error");
      test_hooks::showed_error_page();
      break;
    case RestartPolicy::Action::nothing:
      break;
  }
}

void open_window(Window& app, GtkApplication* application) {
  const auto& shell = *app.shell;
  app.origin = kDevServer ? shell.dev_url : std::string("noctavia://app");

  g_autoptr(GdkPixbuf) icon = gdk_pixbuf_new_from_data(shell.icon.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                       kWindowIconSide, kWindowIconSide, kWindowIconSide * 4, nullptr, nullptr);
  gtk_window_set_default_icon(icon);

  // Local storage and the host's copy of the lists live under the per-user data folder named by
  // the application identifier.
  g_autofree gchar* data_dir = g_build_filename(g_get_user_data_dir(), shell.app_id.c_str(), nullptr);
  g_autofree gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), shell.app_id.c_str(), nullptr);
  g_autofree gchar* lists_dir = g_build_filename(data_dir, "lists", nullptr);
  app.lists = std::make_unique<lists::ListKeeper>(lists_dir, post_to_main_loop, [&app] { refresh_lists_script(app); });

  g_autoptr(WebKitWebContext) web = gtk::new_web_context(data_dir, cache_dir);
  webkit_web_context_register_uri_scheme(web, kScheme, on_scheme_request, &app, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  test_hooks::configure_context(web);

  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  app.content = content;
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandlerName, kBridgeWorld);
  g_signal_connect(content, "script-message-with-reply-received::noctavia", G_CALLBACK(on_script_message), &app);
  add_script(content, gtk::kBridgeWorldScript, kBridgeWorld, app.origin);
  add_script(content, gtk::kHostObjectScript, nullptr, app.origin);
  add_script(content, settings_script(*app.settings), nullptr, app.origin);
  refresh_lists_script(app);
  if (app.link_interception) add_script(content, gtk::kLinkInterceptionScript, nullptr, app.origin);

  app.view = gtk::new_web_view(web, content, /*developer_extras=*/kDevServer, test_hooks::kAutomation);
  g_signal_connect(app.view, "decide-policy", G_CALLBACK(on_decide_policy), &app);
  g_signal_connect(app.view, "create", G_CALLBACK(on_create), &app);
  g_signal_connect(app.view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
  g_signal_connect(app.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &app);
  gtk::attach_browser_input(app.view, std::string(data_dir) + "/zoom-level");

  const auto& def = shell.window;
  app.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_application(GTK_WINDOW(app.window), application);
  gtk_window_set_title(GTK_WINDOW(app.window), def.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(app.window), static_cast<int>(def.width), static_cast<int>(def.height));
  GdkGeometry limits{};
  limits.min_width = static_cast<int>(def.min_width);
  limits.min_height = static_cast<int>(def.min_height);
  gtk_window_set_geometry_hints(GTK_WINDOW(app.window), nullptr, &limits, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(app.window), def.resizable);
  app.pages = GTK_STACK(gtk_stack_new());
  gtk_stack_add_named(app.pages, GTK_WIDGET(app.view), "console");
  gtk_stack_add_named(app.pages, error_page(), "error");
  gtk_container_add(GTK_CONTAINER(app.window), GTK_WIDGET(app.pages));
  test_hooks::attach(GTK_WINDOW(app.window), app.view);

  gtk_widget_show_all(app.window);
  gtk_stack_set_visible_child_name(app.pages, "console");
  gtk_widget_grab_focus(GTK_WIDGET(app.view));
  webkit_web_view_load_uri(app.view, start_uri(app).c_str());
}

// The first start opens the window; a later start of the program (another process, which then
// ends) only brings the open window to the front.
void on_activate(GtkApplication* application, gpointer data) {
  auto& app = *static_cast<Window*>(data);
  if (app.window) {
    gtk_window_present(GTK_WINDOW(app.window));
    test_hooks::presented(app.view);
    return;
  }
  try {
    open_window(app, application);
  } catch (const std::exception& error) {  // nothing may unwind into GLib: run() reports it
    app.failure = error.what();
    g_application_quit(G_APPLICATION(application));
  }
}

class GtkBuilder final : public Builder {
 public:
  void enable_opener(bool link_interception) override { link_interception_ = link_interception; }
  std::optional<std::string> run(const Shell& shell, const Host& host, const FeedSettings& settings) override {
    gtk::choose_renderer();
    if (!gtk_init_check(nullptr, nullptr)) return "cannot open a display";
    Window app;
    app.shell = &shell;
    app.host = &host;
    app.settings = &settings;
    app.link_interception = link_interception_;
    // One instance per session under the application identifier. Without a session bus the
    // program simply runs on its own.
    g_autoptr(GtkApplication) application =
        gtk_application_new(shell.app_id.c_str(), G_APPLICATION_DEFAULT_FLAGS);
    g_signal_connect(application, "activate", G_CALLBACK(on_activate), &app);
    const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
    if (!app.failure.empty()) return app.failure;
    if (status != 0) return "the application ended with status " + std::to_string(status);
    return std::nullopt;
  }

 private:
  bool link_interception_ = false;
};

}  // namespace

std::unique_ptr<Builder> make_builder() { return std::make_unique<GtkBuilder>(); }

}  // namespace noctavia::platform
