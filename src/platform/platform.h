// The small interface between the host and a windowing/web-view platform. One backend per folder
// (gtk/ today); everything above this line is platform-free.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bridge/bridge.h"
#include "lib/app_context.h"
#include "lib/product.h"
#include "pack/serve.h"

namespace noctavia::platform {

// Run-time settings of the live feed, handed to the page at document start. The API key is
// never logged or shown; the default is the picture service's public demonstration key.
struct FeedSettings {
  std::string picture_api_key = product::kPictureApiKey;
  std::string picture_base_url = product::kPictureBaseUrl;
  std::string news_base_url = product::kNewsBaseUrl;
};

// NOCTAVIA_PICTURE_API_KEY, NOCTAVIA_PICTURE_BASE_URL and NOCTAVIA_NEWS_BASE_URL, where set.
FeedSettings settings_from_environment();

// Runs one invoke call; the reply receives its outcome exactly once, possibly later.
using CommandHandler = std::function<void(const bridge::PermissionSet&, const bridge::Caller&, std::string_view,
                                          const nlohmann::json&, bridge::Services, const bridge::Reply&)>;

// A request's answer, with the content-security policy a document goes out with (empty for
// every other file).
struct Answer {
  pack::Response response;
  std::string content_security_policy;
};

// What a backend may ask of the host while it runs: answer a path under the app's origin, and
// run an invoke call of the page. Nothing else of the application context reaches the backend.
class Host {
 public:
  virtual ~Host() = default;
  virtual Answer respond(std::string_view raw_path) const = 0;
  // `services` are the backend's own: its opener and the lists' store.
  virtual void invoke(const bridge::Caller& caller, const bridge::Call& call, bridge::Services services,
                      const bridge::Reply& done) const = 0;
};

// What a backend needs to bring the window up, fixed at start.
struct Shell {
  WindowDefinition window;
  std::string app_id;   // names the per-user data and cache folders and the single instance
  std::string dev_url;  // the development server a development build loads instead of the pack
  WindowIcon icon;
};

class Builder {
 public:
  virtual ~Builder() = default;
  // The opener serves the "plugin:opener|…" commands; link interception sends qualifying link
  // clicks to it.
  virtual void enable_opener(bool link_interception) = 0;
  // Opens the window and runs the event loop until it closes. Returns an error text when the
  // window or the web view cannot be brought up.
  virtual std::optional<std::string> run(const Shell& shell, const Host& host, const FeedSettings& settings) = 0;
};

std::unique_ptr<Builder> make_builder();

}  // namespace noctavia::platform
