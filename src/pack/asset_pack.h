// Read-only view of an asset pack linked into the executable. Nothing is copied or decompressed
// up front: a lookup returns the stored brotli stream, and `decompress` inflates one body on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace noctavia::pack {

// Leaves new elements uninitialised: a decoded body is written over at once, so zero-filling it
// first would only cost time (noticeable for pictures that brotli stores uncompressed).
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  using std::allocator<T>::allocator;
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

using Bytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

struct StoredFile {
  std::span<const uint8_t> body;  // one brotli stream
  uint64_t raw_size;
};

class AssetPack {
 public:
  // Validates the header and tables against the blob's size; an inconsistent blob gives nullopt.
  static std::optional<AssetPack> open(std::span<const uint8_t> blob);

  // Exact, case-sensitive lookup: one hash and one comparison.
  std::optional<StoredFile> find(std::string_view path) const;

  size_t size() const { return entry_count_; }
  std::vector<std::string> paths() const;
  // Content-security-policy sources of the script files, e.g. 'sha256-…'.
  std::vector<std::string> script_digests() const;
  // The same for the inline scripts of each HTML document, by the document's path.
  std::map<std::string, std::vector<std::string>> document_digests() const;

 private:
  AssetPack() = default;
  // Every digest as (document path, source), in the pack's order.
  std::vector<std::pair<std::string_view, std::string_view>> digests() const;

  std::span<const uint8_t> blob_;
  uint32_t entry_count_ = 0, bucket_count_ = 0, body_count_ = 0, digest_count_ = 0;
  uint64_t hash_key_ = 0;
  size_t displacements_ = 0, entries_ = 0, bodies_ = 0, digests_ = 0;
};

// Inflates a stored body. Fails (nullopt) on a corrupt stream or a size that disagrees.
std::optional<Bytes> decompress(const StoredFile& file);

}  // namespace noctavia::pack
