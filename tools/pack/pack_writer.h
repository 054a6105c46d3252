// Builds an asset pack from a folder: one brotli stream per distinct file, a perfect-hash table
// over the paths and the SHA-256 digests of the scripts, inline ones by document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace noctavia::pack {

struct PackInput {
  std::string path;  // "/" + the path relative to the folder, with "/" separators
  std::vector<uint8_t> bytes;
};

// Reads every regular file below `root`, in a stable (sorted) order.
// Throws std::runtime_error naming the file that could not be read.
std::vector<PackInput> read_tree(const std::filesystem::path& root);

// A digest of every path and its bytes: equal digests build byte-identical packs.
std::string inputs_digest(const std::vector<PackInput>& files);

// The text of each inline script of an HTML document, in order: every script element without a
// src attribute, up to its closing tag. Meant for the documents our build writes.
std::vector<std::string_view> inline_scripts(std::string_view html);

struct PackStats {
  size_t entries = 0;
  size_t bodies = 0;
  uint64_t stored_bytes = 0;   // distinct bodies
  uint64_t raw_bytes = 0;      // all entries, decompressed
  uint32_t buckets = 0;
};

// Throws std::runtime_error when the inputs cannot form a pack (no files, duplicate paths).
std::vector<uint8_t> build_pack(const std::vector<PackInput>& files, PackStats* stats = nullptr);

}  // namespace noctavia::pack
