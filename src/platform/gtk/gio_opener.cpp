#include "platform/gtk/gio_opener.h"

#include <gio/gio.h>

#include <memory>
#include <set>

namespace noctavia::platform::gtk {
namespace {

// GIO calls these back from C: nothing may unwind through it.
void settle(const bridge::Reply& done, bridge::Result result) noexcept {
  try {
    done(std::move(result));
  } catch (...) {
  }
}

// The reply and what it is about, carried through one asynchronous GIO call.
struct Pending {
  bridge::Reply done;
  std::string uri;
};

void launch(const std::string& uri, bridge::Reply done) {
  g_app_info_launch_default_for_uri_async(
      uri.c_str(), nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
        g_autoptr(GError) error = nullptr;
        if (g_app_info_launch_default_for_uri_finish(result, &error))
          settle(pending->done, nlohmann::json());
        else
          settle(pending->done, bridge::Error{"could not open " + pending->uri + ": " + (error ? error->message : "no handler")});
      },
      new Pending{std::move(done), uri});
}

// Without a file manager that can select items, open the folders that hold them; the reply
// comes once every folder has been handed over, with the first failure if there was one.
void open_folders(const std::vector<std::string>& paths, bridge::Reply done) {
  std::set<std::string> folders;
  for (const auto& path : paths) {
    g_autofree gchar* folder = g_path_get_dirname(path.c_str());
    g_autofree gchar* uri = g_filename_to_uri(folder, nullptr, nullptr);
    if (!uri) return settle(done, bridge::Error{"not a local path: " + path});
    folders.insert(uri);
  }
  struct Gather {
    size_t left;
    std::optional<bridge::Error> failure;
    bridge::Reply done;
  };
  auto gather = std::make_shared<Gather>(Gather{folders.size(), std::nullopt, std::move(done)});
  if (folders.empty()) return settle(gather->done, nlohmann::json());
  for (const auto& uri : folders)
    launch(uri, [gather](bridge::Result result) {
      if (auto* error = std::get_if<bridge::Error>(&result); error && !gather->failure) gather->failure = *error;
      if (--gather->left == 0)
        settle(gather->done, gather->failure ? bridge::Result(*gather->failure) : bridge::Result(nlohmann::json()));
    });
}

struct Reveal {
  std::vector<std::string> paths;
  bridge::Reply done;
};

void on_items_shown(GObject* bus, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Reveal> reveal(static_cast<Reveal*>(data));
  g_autoptr(GVariant) reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
  if (reply) return settle(reveal->done, nlohmann::json());
  open_folders(reveal->paths, std::move(reveal->done));
}

void on_session_bus(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Reveal> reveal(static_cast<Reveal*>(data));
  g_autoptr(GDBusConnection) bus = g_bus_get_finish(result, nullptr);
  if (!bus) return open_folders(reveal->paths, std::move(reveal->done));
  GVariantBuilder uris;
  g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
  for (const auto& path : reveal->paths) {
    g_autofree gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (uri) g_variant_builder_add(&uris, "s", uri);
  }
  // Ask the file manager to select the items.
  g_dbus_connection_call(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                         "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, on_items_shown, reveal.release());
}

}  // namespace

void GioOpener::open_url(const std::string& url, bridge::Reply done) { launch(url, std::move(done)); }

void GioOpener::reveal_items(const std::vector<std::string>& paths, bridge::Reply done) {
  for (const auto& path : paths)
    if (!g_path_is_absolute(path.c_str())) return settle(done, bridge::Error{"not an absolute path: " + path});
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_session_bus, new Reveal{paths, std::move(done)});
}

}  // namespace noctavia::platform::gtk
