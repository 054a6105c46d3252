// The invoke channel's host side: which commands exist, who may call them, and their answers.
// Every call ends in a result or an error text; nothing is dropped.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace noctavia::bridge {

inline constexpr std::string_view kOpenUrl = "plugin:opener|open_url";
inline constexpr std::string_view kOpenPath = "plugin:opener|open_path";
inline constexpr std::string_view kRevealItemInDir = "plugin:opener|reveal_item_in_dir";
inline constexpr std::string_view kGreet = "greet";
inline constexpr std::string_view kStoreList = "store_list";

// A call's text (command and arguments as JSON) above this size is refused unread, and so is
// nesting deeper than kMaxCallDepth: no command takes more than a list of a few hundred records.
inline constexpr size_t kMaxCallBytes = 2 * 1024 * 1024;
inline constexpr int kMaxCallDepth = 32;

struct Error {
  std::string message;
};

// A command's outcome: a JSON result (null for "none") or an error text.
using Result = std::variant<nlohmann::json, Error>;
// Receives a call's outcome, exactly once.
using Reply = std::function<void(Result)>;

// One call as the page sent it.
struct Call {
  std::string command;
  nlohmann::json args;
};

// Reads a call's text: a JSON object with a string "cmd" and an optional "args". Oversized,
// too deeply nested or malformed text gives an error that the caller answers with.
std::variant<Call, Error> parse_call(std::string_view text);

// Who sent a call, as the platform saw it.
struct Caller {
  std::string window_label;  // "main" for the one window
  bool app_origin = false;   // the top frame shows the UI served from the pack
};

// The desktop side of the opener. Implementations hand URLs to the system's default handler
// through the platform API, never through a shell, and never wait for it: `done` receives the
// outcome exactly once, usually later.
class Opener {
 public:
  virtual ~Opener() = default;
  virtual void open_url(const std::string& url, Reply done) = 0;
  virtual void reveal_items(const std::vector<std::string>& paths, Reply done) = 0;
};

// The host's durable copy of the console's saved and recent lists.
class ListStore {
 public:
  virtual ~ListStore() = default;
  // Stores `text` as the list under `key` (both already checked); `done` gets null once the
  // text is on disk, or an error text. It may run later, on the thread that called store().
  virtual void store(const std::string& key, std::string text, Reply done) = 0;
};

// What the commands act on.
struct Services {
  Opener& opener;
  ListStore& lists;
};

// The build-time permission set: granted to the window "main" showing local content only.
struct PermissionSet {
  std::string window_label = "main";
  bool open_url = true;
  bool reveal_item_in_dir = true;  // open_path is never granted
};

// True when the URL falls inside the opener's scope: http, https, mailto and tel URLs.
bool url_in_scope(std::string_view url);

std::string greeting(std::string_view name);

// Admits and runs one call; `done` receives its outcome exactly once: at once for "greet" and
// every refusal, when the desktop has answered for the opener's commands, and when the list is
// on disk for "store_list". `args` is the call's argument object
// as the page sent it.
void invoke(const PermissionSet& permissions, const Caller& caller, std::string_view command,
            const nlohmann::json& args, Services services, const Reply& done);

}  // namespace noctavia::bridge
