#include "bridge/bridge.h"

#include <algorithm>
#include <cctype>

#include "lists/list_file.h"

namespace noctavia::bridge {
namespace {

bool iequals_prefix(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

Error missing_or_mistyped(std::string_view argument, std::string_view type, std::string_view command) {
  return {"invalid args `" + std::string(argument) + "` for command `" + std::string(command) +
          "`: expected " + std::string(type)};
}

Error not_allowed(std::string_view command) {
  return {std::string(command) + " not allowed: the permission set does not grant it"};
}

// The deepest nesting of arrays and objects in a JSON text, counted without parsing it, so that
// a hostile text costs one pass and no recursion.
int nesting_depth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

Result store_list(const nlohmann::json& args, std::string_view command) {
  if (!args.contains("key") || !args["key"].is_string() || !lists::is_list_key(args["key"].get<std::string>()))
    return missing_or_mistyped("key", "\"noctavia_favorites\" or \"noctavia_recent\"", command);
  if (!args.contains("value") || !args["value"].is_string()) return missing_or_mistyped("value", "a string", command);
  if (auto problem = lists::list_text_problem(args["value"].get<std::string>()))
    return Error{"invalid args `value` for command `" + std::string(command) + "`: " + *problem};
  return nlohmann::json();  // admitted
}

void run_opener(const PermissionSet& permissions, std::string_view command, const nlohmann::json& args,
                Opener& opener, const Reply& done) {
  // Opening files is never granted: the console only opens web pages.
  if (command == kOpenPath) return done(not_allowed(command));
  if (command == kOpenUrl) {
    if (!permissions.open_url) return done(not_allowed(command));
    if (!args.contains("url") || !args["url"].is_string()) return done(missing_or_mistyped("url", "a string", command));
    const auto url = args["url"].get<std::string>();
    if (!url_in_scope(url)) return done(Error{"Not allowed to open url " + url});
    // Naming a program to open the URL with would let page input choose what runs.
    if (args.contains("with") && !args["with"].is_null())
      return done(Error{"opening a url with a chosen program is not allowed"});
    return opener.open_url(url, done);
  }
  // reveal_item_in_dir
  if (!permissions.reveal_item_in_dir) return done(not_allowed(command));
  if (!args.contains("paths") || !args["paths"].is_array() ||
      !std::all_of(args["paths"].begin(), args["paths"].end(), [](const auto& p) { return p.is_string(); }))
    return done(missing_or_mistyped("paths", "a list of strings", command));
  opener.reveal_items(args["paths"].get<std::vector<std::string>>(), done);
}

}  // namespace

std::variant<Call, Error> parse_call(std::string_view text) {
  if (text.size() > kMaxCallBytes)
    return Error{"invoke call refused: its text is larger than " + std::to_string(kMaxCallBytes) + " bytes"};
  if (nesting_depth(text) > kMaxCallDepth)
    return Error{"invoke call refused: its arguments nest deeper than " + std::to_string(kMaxCallDepth) + " levels"};
  auto call = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!call.is_object() || !call.contains("cmd") || !call["cmd"].is_string())
    return Error{"malformed invoke call"};
  return Call{call["cmd"].get<std::string>(), call.contains("args") ? std::move(call["args"]) : nlohmann::json::object()};
}

bool url_in_scope(std::string_view url) {
  // No white space or control characters anywhere: the text must be the URL itself.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
      }))
    return false;
  // Schemes compare without regard to case; an http(s) URL needs a host after "//".
  for (std::string_view web : {"https://", "http://"})
    if (iequals_prefix(url, web)) return url.size() > web.size() && url[web.size()] != '/';
  for (std::string_view other : {"mailto:", "tel:"})
    if (iequals_prefix(url, other)) return url.size() > other.size();
  return false;
}

std::string greeting(std::string_view name) {
  return "Hello, " + std::string(name) + "! Greetings from the observatory.";
}

void invoke(const PermissionSet& permissions, const Caller& caller, std::string_view command,
            const nlohmann::json& args, Services services, const Reply& done) {
  const bool known = command == kOpenUrl || command == kOpenPath || command == kRevealItemInDir ||
                     command == kGreet || command == kStoreList;
  if (!known) return done(Error{"command " + std::string(command) + " not found"});
  if (caller.window_label != permissions.window_label || !caller.app_origin)
    return done(Error{std::string(command) + " not allowed: only the app's own window and origin may invoke commands"});
  if (!args.is_object()) return done(Error{"invalid args for command `" + std::string(command) + "`: expected an object"});

  if (command == kStoreList) {
    auto admitted = store_list(args, command);
    if (std::holds_alternative<Error>(admitted)) return done(std::move(admitted));
    return services.lists.store(args["key"].get<std::string>(), args["value"].get<std::string>(), done);
  }
  if (command == kGreet) {
    if (!args.contains("name") || !args["name"].is_string()) return done(missing_or_mistyped("name", "a string", command));
    return done(nlohmann::json(greeting(args["name"].get<std::string>())));
  }
  run_opener(permissions, command, args, services.opener, done);
}

}  // namespace noctavia::bridge
