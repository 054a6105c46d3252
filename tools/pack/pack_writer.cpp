#include "pack_writer.h"

#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <string_view>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "pack/format.h"

namespace noctavia::pack {
namespace {

constexpr int kWindowBits = 22;
constexpr uint32_t kKeysPerBucket = 5;

bool is_script(const std::string& path) { return path.ends_with(".js") || path.ends_with(".mjs"); }

// Pictures, video and fonts are compressed already: a fast setting loses almost nothing there.
int quality_for(const std::string& path) {
  for (const char* packed : {".jpg", ".png", ".webp", ".gif", ".mp4", ".woff2", ".woff"})
    if (path.ends_with(packed)) return 5;
  return BROTLI_MAX_QUALITY;
}

// The streaming encoder keeps the declared window at 22 bits for every input, the empty one
// included (the one-shot call writes a special 16-bit-window stream for it).
std::vector<uint8_t> compress(const std::vector<uint8_t>& raw, int quality) {
  BrotliEncoderState* encoder = BrotliEncoderCreateInstance(nullptr, nullptr, nullptr);
  if (!encoder) throw std::runtime_error("brotli could not start an encoder");
  BrotliEncoderSetParameter(encoder, BROTLI_PARAM_QUALITY, static_cast<uint32_t>(quality));
  BrotliEncoderSetParameter(encoder, BROTLI_PARAM_LGWIN, kWindowBits);
  BrotliEncoderSetParameter(encoder, BROTLI_PARAM_MODE,
                            quality == BROTLI_MAX_QUALITY ? BROTLI_MODE_TEXT : BROTLI_MODE_GENERIC);
  std::vector<uint8_t> out(BrotliEncoderMaxCompressedSize(raw.size()) + 64);
  size_t available_in = raw.size(), available_out = out.size();
  const uint8_t* next_in = raw.data();
  uint8_t* next_out = out.data();
  const bool done = BrotliEncoderCompressStream(encoder, BROTLI_OPERATION_FINISH, &available_in, &next_in,
                                                &available_out, &next_out, nullptr) &&
                    BrotliEncoderIsFinished(encoder);
  BrotliEncoderDestroyInstance(encoder);
  if (!done) throw std::runtime_error("brotli could not compress a body");
  out.resize(out.size() - available_out);
  return out;
}

std::string sha256_source(std::string_view bytes) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()), static_cast<gssize>(bytes.size()));
  uint8_t digest[32];
  gsize length = sizeof digest;
  g_checksum_get_digest(checksum, digest, &length);
  g_checksum_free(checksum);
  gchar* base64 = g_base64_encode(digest, length);
  std::string source = std::string("'sha256-") + base64 + "'";
  g_free(base64);
  return source;
}

// Hash and displace: buckets are placed largest first, each with the first pair (d0, d1) that
// sends all its paths to free slots. Returns the key and the pairs, or nothing for this key.
bool place(const std::vector<PackInput>& files, uint64_t key, uint32_t buckets, std::vector<uint32_t>& pairs,
           std::vector<uint32_t>& slot_of_file) {
  const auto n = static_cast<uint32_t>(files.size());
  std::vector<std::vector<uint32_t>> members(buckets);
  std::vector<HashParts> parts(n);
  for (uint32_t i = 0; i < n; ++i) {
    parts[i] = split_hash(hash_path(files[i].path, key), buckets, n);
    members[parts[i].bucket].push_back(i);
  }
  std::vector<uint32_t> order(buckets);
  for (uint32_t b = 0; b < buckets; ++b) order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return members[a].size() > members[b].size(); });

  std::vector<bool> taken(n, false);
  pairs.assign(size_t{buckets} * 2, 0);
  slot_of_file.assign(n, 0);
  std::vector<uint32_t> slots;
  for (uint32_t bucket : order) {
    const auto& keys = members[bucket];
    if (keys.empty()) continue;
    bool placed = false;
    for (uint32_t d0 = 0; d0 < n && !placed; ++d0) {
      for (uint32_t d1 = 0; d1 < n && !placed; ++d1) {
        slots.clear();
        for (uint32_t file : keys) {
          const uint32_t slot = slot_of(parts[file], d0, d1, n);
          if (taken[slot] || std::find(slots.begin(), slots.end(), slot) != slots.end()) break;
          slots.push_back(slot);
        }
        if (slots.size() != keys.size()) continue;
        for (size_t k = 0; k < keys.size(); ++k) {
          taken[slots[k]] = true;
          slot_of_file[keys[k]] = slots[k];
        }
        pairs[bucket * 2] = d0;
        pairs[bucket * 2 + 1] = d1;
        placed = true;
      }
    }
    if (!placed) return false;
  }
  return true;
}

std::string_view text_of(const PackInput& file) {
  return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
}

size_t find_ascii_nocase(std::string_view text, std::string_view needle, size_t from) {
  for (size_t at = from; at + needle.size() <= text.size(); ++at)
    if (std::equal(needle.begin(), needle.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char n, char c) { return n == g_ascii_tolower(c); }))
      return at;
  return std::string_view::npos;
}

bool has_src_attribute(std::string_view start_tag) {
  for (size_t at = 0; (at = find_ascii_nocase(start_tag, "src", at)) != std::string_view::npos; at += 3) {
    const bool word_start = at > 0 && g_ascii_isspace(start_tag[at - 1]);
    const char after = at + 3 < start_tag.size() ? start_tag[at + 3] : '>';
    if (word_start && (after == '=' || after == '>' || after == '/' || g_ascii_isspace(after))) return true;
  }
  return false;
}

struct DigestRecord {
  std::string document;  // empty for a script file
  std::string source;
};

template <typename T>
void put(std::vector<uint8_t>& out, size_t offset, const T& value) {
  std::memcpy(out.data() + offset, &value, sizeof(T));
}

}  // namespace

std::vector<PackInput> read_tree(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(root, error)) throw std::runtime_error("cannot read folder " + root.string());
  std::vector<PackInput> files;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    std::ifstream in(item.path(), std::ios::binary);
    if (!in) throw std::runtime_error("cannot open file " + item.path().string());
    std::string path = "/";
    path += item.path().lexically_relative(root).generic_string();
    PackInput file{std::move(path), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    if (in.bad()) throw std::runtime_error("cannot read file " + item.path().string());
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return files;
}

std::vector<std::string_view> inline_scripts(std::string_view html) {
  std::vector<std::string_view> scripts;
  for (size_t at = 0; (at = find_ascii_nocase(html, "<script", at)) != std::string_view::npos;) {
    const size_t tag_end = html.find('>', at);
    if (tag_end == std::string_view::npos) break;
    const size_t close = find_ascii_nocase(html, "</script", tag_end + 1);
    if (close == std::string_view::npos) break;
    if (!has_src_attribute(html.substr(at + 7, tag_end - at - 7)))
      scripts.push_back(html.substr(tag_end + 1, close - tag_end - 1));
    at = close + 8;
  }
  return scripts;
}

std::string inputs_digest(const std::vector<PackInput>& files) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  for (const auto& file : files) {
    const uint64_t sizes[2] = {file.path.size(), file.bytes.size()};
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(sizes), sizeof sizes);
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(file.path.data()), static_cast<gssize>(file.path.size()));
    g_checksum_update(checksum, file.bytes.data(), static_cast<gssize>(file.bytes.size()));
  }
  std::string digest = g_checksum_get_string(checksum);
  g_checksum_free(checksum);
  return digest;
}

std::vector<uint8_t> build_pack(const std::vector<PackInput>& files, PackStats* stats) {
  if (files.empty()) throw std::runtime_error("no files to pack");
  const auto n = static_cast<uint32_t>(files.size());
  for (uint32_t i = 1; i < n; ++i)
    if (files[i].path == files[i - 1].path) throw std::runtime_error("duplicate path " + files[i].path);

  // Identical files share one body.
  std::unordered_map<std::string_view, uint32_t> body_of_bytes;
  std::vector<uint32_t> body_of_file(n);
  std::vector<uint32_t> first_file_of_body;
  for (uint32_t i = 0; i < n; ++i) {
    const std::string_view bytes(reinterpret_cast<const char*>(files[i].bytes.data()), files[i].bytes.size());
    auto [it, fresh] = body_of_bytes.try_emplace(bytes, static_cast<uint32_t>(first_file_of_body.size()));
    if (fresh) first_file_of_body.push_back(i);
    body_of_file[i] = it->second;
  }
  const auto body_count = static_cast<uint32_t>(first_file_of_body.size());

  std::vector<std::vector<uint8_t>> bodies(body_count);
  std::atomic<uint32_t> next{0};
  auto worker = [&] {
    for (uint32_t b; (b = next++) < body_count;) {
      const auto& file = files[first_file_of_body[b]];
      bodies[b] = compress(file.bytes, quality_for(file.path));
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) workers.emplace_back(worker);
  for (auto& w : workers) w.join();

  const uint32_t buckets = (n + kKeysPerBucket - 1) / kKeysPerBucket;
  std::vector<uint32_t> pairs, slot_of_file;
  uint64_t key = 0x6e6f637461766961ull;  // "noctavia"
  while (!place(files, key, buckets, pairs, slot_of_file)) ++key;

  std::vector<DigestRecord> digests;
  for (const auto& file : files) {
    if (is_script(file.path)) digests.push_back({"", sha256_source(text_of(file))});
    if (file.path.ends_with(".html"))
      for (const auto script : inline_scripts(text_of(file))) digests.push_back({file.path, sha256_source(script)});
  }

  // Layout: fixed tables first, then the variable-sized bytes.
  const size_t pairs_at = sizeof(Header);
  const size_t entries_at = pairs_at + size_t{buckets} * 8;
  const size_t bodies_at = entries_at + size_t{n} * sizeof(Entry);
  const size_t digests_at = bodies_at + size_t{body_count} * sizeof(Body);
  size_t cursor = digests_at + digests.size() * 4;
  std::vector<size_t> path_at(n), digest_at(digests.size()), body_at(body_count);
  for (uint32_t i = 0; i < n; ++i) path_at[i] = std::exchange(cursor, cursor + files[i].path.size());
  for (size_t i = 0; i < digests.size(); ++i)
    digest_at[i] = std::exchange(cursor, cursor + sizeof(Digest) + digests[i].document.size() + digests[i].source.size());
  if (cursor > UINT32_MAX) throw std::runtime_error("pack tables exceed 4 GiB");
  for (uint32_t b = 0; b < body_count; ++b) {
    cursor = (cursor + 15) & ~size_t{15};
    body_at[b] = std::exchange(cursor, cursor + bodies[b].size());
  }

  std::vector<uint8_t> out(cursor, 0);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.entry_count = n;
  header.bucket_count = buckets;
  header.body_count = body_count;
  header.digest_count = static_cast<uint32_t>(digests.size());
  header.hash_key = key;
  put(out, 0, header);
  std::memcpy(out.data() + pairs_at, pairs.data(), pairs.size() * 4);
  for (uint32_t i = 0; i < n; ++i) {
    put(out, entries_at + slot_of_file[i] * sizeof(Entry),
        Entry{static_cast<uint32_t>(path_at[i]), static_cast<uint32_t>(files[i].path.size()), body_of_file[i], 0});
    std::memcpy(out.data() + path_at[i], files[i].path.data(), files[i].path.size());
  }
  for (uint32_t b = 0; b < body_count; ++b) {
    put(out, bodies_at + b * sizeof(Body), Body{body_at[b], bodies[b].size(), files[first_file_of_body[b]].bytes.size()});
    std::memcpy(out.data() + body_at[b], bodies[b].data(), bodies[b].size());
  }
  for (size_t i = 0; i < digests.size(); ++i) {
    const auto& [document, source] = digests[i];
    put(out, digests_at + i * 4, static_cast<uint32_t>(digest_at[i]));
    put(out, digest_at[i], Digest{static_cast<uint32_t>(document.size()), static_cast<uint32_t>(source.size())});
    std::memcpy(out.data() + digest_at[i] + sizeof(Digest), document.data(), document.size());
    std::memcpy(out.data() + digest_at[i] + sizeof(Digest) + document.size(), source.data(), source.size());
  }

  if (stats) {
    stats->entries = n;
    stats->bodies = body_count;
    stats->buckets = buckets;
    for (const auto& body : bodies) stats->stored_bytes += body.size();
    for (const auto& file : files) stats->raw_bytes += file.bytes.size();
  }
  return out;
}

}  // namespace noctavia::pack
