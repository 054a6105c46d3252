// The pack's on-disk layout, shared by the build tool that writes it and the host that reads it.
//
//   Header
//   u32 displacement[bucket_count][2]     hash-and-displace pairs, one per bucket
//   Entry entries[entry_count]            one per path, stored at its perfect-hash slot
//   Body bodies[body_count]               distinct brotli streams (identical files share one)
//   u32 digest_offset[digest_count]       each a Digest header, then its document path and its
//                                         "'sha256-…'" source text
//   bytes                                 paths, digest texts and bodies, referenced by offset
//
// All integers are little-endian; offsets count from the start of the pack.
#pragma once

#include <cstdint>
#include <string_view>

namespace noctavia::pack {

inline constexpr char kMagic[8] = {'N', 'C', 'T', 'P', 'A', 'C', 'K', '2'};

struct Header {
  char magic[8];
  uint32_t entry_count;
  uint32_t bucket_count;
  uint32_t body_count;
  uint32_t digest_count;
  uint64_t hash_key;
};

struct Entry {
  uint32_t path_offset;
  uint32_t path_size;
  uint32_t body_index;
  uint32_t reserved;
};

struct Body {
  uint64_t offset;
  uint64_t stored_size;
  uint64_t raw_size;
};

// A script file's digest has an empty document path; an inline script's names its document.
struct Digest {
  uint32_t document_size;
  uint32_t source_size;
};

static_assert(sizeof(Header) == 32 && sizeof(Entry) == 16 && sizeof(Body) == 24 && sizeof(Digest) == 8);

// Seeded 64-bit hash of a path (FNV-1a with a murmur-style finaliser). One call per lookup:
// the bucket and both slot terms are cut from the same value.
constexpr uint64_t hash_path(std::string_view path, uint64_t key) {
  uint64_t h = 0xcbf29ce484222325ull ^ key;
  for (unsigned char c : path) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

struct HashParts {
  uint32_t bucket;
  uint32_t f1;
  uint32_t f2;
};

constexpr HashParts split_hash(uint64_t h, uint32_t bucket_count, uint32_t entry_count) {
  return {static_cast<uint32_t>(h % bucket_count), static_cast<uint32_t>((h >> 20) % entry_count),
          static_cast<uint32_t>((h >> 42) % entry_count)};
}

constexpr uint32_t slot_of(const HashParts& parts, uint32_t d0, uint32_t d1, uint32_t entry_count) {
  return static_cast<uint32_t>((parts.f1 + uint64_t{d0} * parts.f2 + d1) % entry_count);
}

}  // namespace noctavia::pack
