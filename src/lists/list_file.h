// The host's durable copy of the console's saved and recent lists: one file per list, named after
// its local-storage key, holding exactly the JSON text the console stores there. Platform-free.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace noctavia::lists {

inline constexpr std::string_view kSavedKey = "noctavia_favorites";
inline constexpr std::string_view kRecentKey = "noctavia_recent";
inline constexpr std::array<std::string_view, 2> kKeys{kSavedKey, kRecentKey};

// Far above any real list (every catalogue record saved is about 200 kB), low enough that a page
// cannot make the host hold or write an unbounded text.
inline constexpr size_t kMaxListBytes = 1024 * 1024;

bool is_list_key(std::string_view key);

// Empty when `text` can be stored as a list (a JSON array within the size limit), else why not.
std::optional<std::string> list_text_problem(std::string_view text);

// The file that holds the list under `key` inside `folder`.
std::filesystem::path list_path(const std::filesystem::path& folder, std::string_view key);

// The stored text, or nullopt when the file is absent, unreadable or holds no valid list.
std::optional<std::string> read_list(const std::filesystem::path& folder, std::string_view key);

// Replaces the stored list so that a crash at any moment leaves either the old or the new text:
// a temporary file in the same folder, written and flushed to disk, renamed over the old one,
// then the folder flushed. Creates the folder (private to the user) when needed. Returns an
// error text naming the file and the system's reason on failure; the old file is then intact.
std::optional<std::string> write_list(const std::filesystem::path& folder, std::string_view key, std::string_view text);

}  // namespace noctavia::lists
