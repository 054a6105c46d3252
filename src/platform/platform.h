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

class Builder {
 public:
  virtual ~Builder() = default;
  // The opener serves the "plugin:opener|…" commands; link interception sends qualifying link
  // clicks to it.
  virtual void enable_opener(bool link_interception) = 0;
  virtual void set_command_handler(CommandHandler handler) = 0;
  // Opens the window from the context and runs the event loop until it closes.
  // Returns an error text when the window or the web view cannot be brought up.
  virtual std::optional<std::string> run(const AppContext& context, const FeedSettings& settings) = 0;
};

std::unique_ptr<Builder> make_builder();

}  // namespace noctavia::platform
