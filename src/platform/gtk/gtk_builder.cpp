// The GTK 3 + WebKitGTK (4.1 API) backend: one window, one web view, the pack served under a
// custom scheme, the invoke channel in an isolated script world, and a navigation policy that
// keeps remote pages out of the app.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "pack/serve.h"
#include "platform/gtk/browser_input.h"
#include "platform/gtk/compat.h"
#include "platform/gtk/gio_opener.h"
#include "platform/gtk/page_scripts.h"
#include "platform/gtk/test_hooks.h"
#include "platform/platform.h"
#include "policy/content_security.h"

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
  const AppContext* context = nullptr;
  CommandHandler handler;
  gtk::GioOpener opener;
  std::string origin;  // "noctavia://app", or the development server's origin
  std::string content_security_policy;  // sent with every document of the pack
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
};

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_app_uri(const Window& app, std::string_view uri) {
  return uri.size() > app.origin.size() && starts_with(uri, app.origin) && uri[app.origin.size()] == '/';
}

void finish(WebKitURISchemeRequest* request, pack::Response response, const std::string& policy = {}) {
  auto* body = new pack::Bytes(std::move(response.bytes));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer data) { delete static_cast<pack::Bytes*>(data); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(reply, response.status, response.status == 200 ? "OK" : "Not Found");
  webkit_uri_scheme_response_set_content_type(reply, response.content_type.c_str());
  if (!policy.empty() && response.content_type.starts_with("text/html")) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
    webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership
  }
  webkit_uri_scheme_request_finish_with_response(request, reply);
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& app = *static_cast<Window*>(data);
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  const std::string_view root = "noctavia://app";
  if (!starts_with(uri, root) || uri.size() == root.size() || uri[root.size()] != '/')
    return finish(request, {404, "text/plain", {}});
  finish(request, pack::respond(app.context->assets.entries, uri.substr(root.size())), app.content_security_policy);
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto& app = *static_cast<Window*>(data);
  nlohmann::json call;
  if (jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    call = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    g_free(text);
  }
  if (!call.is_object() || !call.contains("cmd") || !call["cmd"].is_string()) {
    webkit_script_message_reply_return_error_message(reply, "malformed invoke call");
    return TRUE;
  }
  // The handler lives in an isolated world injected into our own top frame only; the page's
  // address is checked again here in case the view has moved elsewhere.
  const char* uri = webkit_web_view_get_uri(app.view);
  const bridge::Caller caller{app.context->window.label, uri && is_app_uri(app, uri)};
  const auto args = call.contains("args") ? call["args"] : nlohmann::json::object();
  const auto result =
      app.handler(app.context->permissions, caller, call["cmd"].get<std::string>(), args, app.opener);
  if (const auto* error = std::get_if<bridge::Error>(&result)) {
    webkit_script_message_reply_return_error_message(reply, error->message.c_str());
  } else {
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), std::get<nlohmann::json>(result).dump().c_str());
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
  }
  return TRUE;
}

// Remote pages never show inside the app: a user's link to the web goes to the system browser,
// anything else off our origin is dropped.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  auto& app = *static_cast<Window*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const bool own = is_app_uri(app, uri) || starts_with(uri, "about:") || starts_with(uri, "data:") ||
                   starts_with(uri, "blob:" + app.origin);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && own) return FALSE;
  webkit_policy_decision_ignore(decision);
  const bool asked = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || webkit_navigation_action_is_user_gesture(action);
  if (asked && bridge::url_in_scope(uri)) app.opener.open_url(uri);
  return TRUE;
}

// window.open arrives here rather than as a policy decision: the same rule, and no new view.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto& app = *static_cast<Window*>(data);
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (bridge::url_in_scope(uri)) app.opener.open_url(uri);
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
  GList* kept = nullptr;
  for (GList* item = webkit_context_menu_get_items(menu); item; item = item->next) {
    auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
    const auto action = webkit_context_menu_item_get_stock_action(entry);
    if (std::find(std::begin(kKept), std::end(kKept), action) != std::end(kKept))
      kept = g_list_append(kept, g_object_ref(entry));
  }
  webkit_context_menu_remove_all(menu);
  for (GList* item = kept; item; item = item->next) {
    webkit_context_menu_append(menu, WEBKIT_CONTEXT_MENU_ITEM(item->data));
    g_object_unref(item->data);
  }
  g_list_free(kept);
  return webkit_context_menu_get_n_items(menu) == 0;  // TRUE: no menu at all
}

void add_script(WebKitUserContentManager* manager, const char* source, const char* world,
                const std::string& origin) {
  const std::string pattern = origin + "/*";
  const char* allow[] = {pattern.c_str(), nullptr};
  WebKitUserScript* script =
      world ? webkit_user_script_new_for_world(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                               world, allow, nullptr)
            : webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

std::string settings_script(const FeedSettings& settings) {
  const nlohmann::json values{{"pictureApiKey", settings.picture_api_key},
                              {"pictureBaseUrl", settings.picture_base_url},
                              {"newsBaseUrl", settings.news_base_url}};
  return "Object.defineProperty(window, '__NOCTAVIA_SETTINGS__', { value: Object.freeze(" + values.dump() + ") });";
}

class GtkBuilder final : public Builder {
 public:
  void enable_opener(bool link_interception) override { link_interception_ = link_interception; }
  void set_command_handler(CommandHandler handler) override { handler_ = std::move(handler); }

  std::optional<std::string> run(const AppContext& context, const FeedSettings& settings) override {
    gtk::choose_renderer();
    if (!gtk_init_check(nullptr, nullptr)) return "cannot open a display";
    auto app = std::make_unique<Window>();
    app->context = &context;
    app->handler = handler_;
    app->origin = kDevServer ? context.build.dev_url : std::string("noctavia://app");
    // The document's scripts: the pack's script files and the document's own inline ones.
    auto scripts = context.assets.script_digests;
    if (auto inline_scripts = context.assets.document_digests.find("/" + context.window.content);
        inline_scripts != context.assets.document_digests.end())
      scripts.insert(scripts.end(), inline_scripts->second.begin(), inline_scripts->second.end());
    const std::string feeds[] = {settings.picture_base_url, settings.news_base_url};
    app->content_security_policy = policy::content_security_policy(scripts, feeds);

    GdkPixbuf* icon = gdk_pixbuf_new_from_data(context.window_icon.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                               kWindowIconSide, kWindowIconSide, kWindowIconSide * 4, nullptr, nullptr);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);

    // Local storage lives under the per-user data folder named by the application identifier.
    gchar* data_dir = g_build_filename(g_get_user_data_dir(), context.metadata.identifier.c_str(), nullptr);
    gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), context.metadata.identifier.c_str(), nullptr);
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", data_dir,
                                                                      "base-cache-directory", cache_dir, nullptr);
    const std::string zoom_file = std::string(data_dir) + "/zoom-level";
    g_free(data_dir);
    g_free(cache_dir);
    WebKitWebContext* web = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_register_uri_scheme(web, kScheme, on_scheme_request, app.get(), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web);
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
    test_hooks::configure_context(web);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandlerName, kBridgeWorld);
    g_signal_connect(content, "script-message-with-reply-received::noctavia", G_CALLBACK(on_script_message), app.get());
    add_script(content, gtk::kBridgeWorldScript, kBridgeWorld, app->origin);
    add_script(content, gtk::kHostObjectScript, nullptr, app->origin);
    add_script(content, settings_script(settings).c_str(), nullptr, app->origin);
    if (link_interception_) add_script(content, gtk::kLinkInterceptionScript, nullptr, app->origin);

    WebKitSettings* view_settings = webkit_settings_new();
    webkit_settings_set_enable_javascript(view_settings, TRUE);
    webkit_settings_set_enable_developer_extras(view_settings, kDevServer);
    // window.open must reach the policy below, which never opens a window but sends web
    // addresses to the system browser (the console's fallback for external links).
    webkit_settings_set_javascript_can_open_windows_automatically(view_settings, TRUE);
    app->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager", content,
                                             "settings", view_settings, "is-controlled-by-automation",
                                             test_hooks::kAutomation, nullptr));
    g_object_unref(view_settings);
    g_object_unref(content);
    g_object_unref(web);
    const GdkRGBA background{10 / 255.0, 12 / 255.0, 15 / 255.0, 1.0};
    webkit_web_view_set_background_color(app->view, &background);
    g_signal_connect(app->view, "decide-policy", G_CALLBACK(on_decide_policy), app.get());
    g_signal_connect(app->view, "create", G_CALLBACK(on_create), app.get());
    g_signal_connect(app->view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
    gtk::attach_browser_input(app->view, zoom_file);
    g_signal_connect(app->view, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
                       webkit_web_view_reload(view);
                     }),
                     nullptr);

    const auto& def = context.window;
    app->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(app->window), def.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(app->window), static_cast<int>(def.width), static_cast<int>(def.height));
    GdkGeometry limits{};
    limits.min_width = static_cast<int>(def.min_width);
    limits.min_height = static_cast<int>(def.min_height);
    gtk_window_set_geometry_hints(GTK_WINDOW(app->window), nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(GTK_WINDOW(app->window), def.resizable);
    gtk_container_add(GTK_CONTAINER(app->window), GTK_WIDGET(app->view));
    g_signal_connect(app->window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    test_hooks::attach(GTK_WINDOW(app->window), app->view);

    gtk_widget_show_all(app->window);
    gtk_widget_grab_focus(GTK_WIDGET(app->view));
    webkit_web_view_load_uri(app->view, (app->origin + "/" + def.content).c_str());
    gtk_main();
    return std::nullopt;
  }

 private:
  bool link_interception_ = false;
  CommandHandler handler_;
};

}  // namespace

std::unique_ptr<Builder> make_builder() { return std::make_unique<GtkBuilder>(); }

}  // namespace noctavia::platform
