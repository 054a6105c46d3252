#include "lists/list_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace noctavia::lists {
namespace {

namespace fs = std::filesystem;

std::string failure(const fs::path& path, std::string_view what, int error) {
  return "cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool is_list_key(std::string_view key) { return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end(); }

std::optional<std::string> list_text_problem(std::string_view text) {
  if (text.size() > kMaxListBytes) return "the list is larger than " + std::to_string(kMaxListBytes) + " bytes";
  const auto first = text.find_first_not_of(" \t\r\n");
  // accept() checks the whole text without building it, and does not recurse on nesting.
  if (first == std::string_view::npos || text[first] != '[' || !nlohmann::json::accept(text))
    return std::string("the list is not a JSON array");
  return std::nullopt;
}

fs::path list_path(const fs::path& folder, std::string_view key) { return folder / (std::string(key) + ".json"); }

std::optional<std::string> read_list(const fs::path& folder, std::string_view key) {
  std::ifstream in(list_path(folder, key), std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char buffer[8192];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxListBytes) return std::nullopt;
  }
  if (in.bad() || list_text_problem(text)) return std::nullopt;
  return text;
}

std::optional<std::string> write_list(const fs::path& folder, std::string_view key, std::string_view text) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return failure(folder, "create", error.value());
  fs::permissions(folder, fs::perms::owner_all, error);  // best effort: the lists are private

  const auto target = list_path(folder, key);
  auto temporary = target;
  temporary += ".tmp";
  {
    Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (file.fd < 0) return failure(temporary, "create", errno);
    if (!write_all(file.fd, text) || ::fsync(file.fd) != 0) {
      const int saved = errno;
      ::unlink(temporary.c_str());
      return failure(temporary, "write", saved);
    }
    if (::close(file.fd) != 0) {
      file.fd = -1;
      const int saved = errno;
      ::unlink(temporary.c_str());
      return failure(temporary, "write", saved);
    }
    file.fd = -1;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    return failure(target, "replace", saved);
  }
  // The rename itself is durable only once the folder is flushed.
  Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd < 0 || ::fsync(directory.fd) != 0) return failure(folder, "flush", errno);
  return std::nullopt;
}

}  // namespace noctavia::lists
