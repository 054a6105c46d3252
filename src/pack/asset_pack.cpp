#include "pack/asset_pack.h"

#include <brotli/decode.h>

#include <cstring>
#include <new>

#include "pack/format.h"

namespace noctavia::pack {
namespace {

template <typename T>
T read_at(std::span<const uint8_t> blob, size_t offset) {
  T value;
  std::memcpy(&value, blob.data() + offset, sizeof(T));
  return value;
}

bool fits(std::span<const uint8_t> blob, uint64_t offset, uint64_t size) {
  return offset <= blob.size() && size <= blob.size() - offset;
}

}  // namespace

std::optional<AssetPack> AssetPack::open(std::span<const uint8_t> blob) {
  if (blob.size() < sizeof(Header)) return std::nullopt;
  const auto header = read_at<Header>(blob, 0);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (header.entry_count == 0 || header.bucket_count == 0) return std::nullopt;

  AssetPack pack;
  pack.blob_ = blob;
  pack.entry_count_ = header.entry_count;
  pack.bucket_count_ = header.bucket_count;
  pack.body_count_ = header.body_count;
  pack.digest_count_ = header.digest_count;
  pack.hash_key_ = header.hash_key;
  pack.displacements_ = sizeof(Header);
  pack.entries_ = pack.displacements_ + uint64_t{header.bucket_count} * 8;
  pack.bodies_ = pack.entries_ + uint64_t{header.entry_count} * sizeof(Entry);
  pack.digests_ = pack.bodies_ + uint64_t{header.body_count} * sizeof(Body);
  if (!fits(blob, pack.digests_, uint64_t{header.digest_count} * 4)) return std::nullopt;

  // Check every reference once here, so that lookups can trust the tables.
  for (uint32_t i = 0; i < header.entry_count; ++i) {
    const auto entry = read_at<Entry>(blob, pack.entries_ + i * sizeof(Entry));
    if (!fits(blob, entry.path_offset, entry.path_size) || entry.body_index >= header.body_count) return std::nullopt;
  }
  for (uint32_t i = 0; i < header.body_count; ++i) {
    const auto body = read_at<Body>(blob, pack.bodies_ + i * sizeof(Body));
    if (!fits(blob, body.offset, body.stored_size)) return std::nullopt;
  }
  for (uint32_t i = 0; i < header.digest_count; ++i) {
    const auto offset = read_at<uint32_t>(blob, pack.digests_ + i * 4);
    if (!fits(blob, offset, sizeof(Digest))) return std::nullopt;
    const auto digest = read_at<Digest>(blob, offset);
    if (!fits(blob, offset + sizeof(Digest), uint64_t{digest.document_size} + digest.source_size)) return std::nullopt;
  }
  return pack;
}

std::optional<StoredFile> AssetPack::find(std::string_view path) const {
  const auto parts = split_hash(hash_path(path, hash_key_), bucket_count_, entry_count_);
  const auto d0 = read_at<uint32_t>(blob_, displacements_ + parts.bucket * 8);
  const auto d1 = read_at<uint32_t>(blob_, displacements_ + parts.bucket * 8 + 4);
  const auto entry = read_at<Entry>(blob_, entries_ + slot_of(parts, d0, d1, entry_count_) * sizeof(Entry));
  const std::string_view stored(reinterpret_cast<const char*>(blob_.data() + entry.path_offset), entry.path_size);
  if (stored != path) return std::nullopt;
  const auto body = read_at<Body>(blob_, bodies_ + entry.body_index * sizeof(Body));
  return StoredFile{blob_.subspan(body.offset, body.stored_size), body.raw_size};
}

std::vector<std::string> AssetPack::paths() const {
  std::vector<std::string> out;
  out.reserve(entry_count_);
  for (uint32_t i = 0; i < entry_count_; ++i) {
    const auto entry = read_at<Entry>(blob_, entries_ + i * sizeof(Entry));
    out.emplace_back(reinterpret_cast<const char*>(blob_.data() + entry.path_offset), entry.path_size);
  }
  return out;
}

std::vector<std::pair<std::string_view, std::string_view>> AssetPack::digests() const {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  for (uint32_t i = 0; i < digest_count_; ++i) {
    const auto offset = read_at<uint32_t>(blob_, digests_ + i * 4);
    const auto digest = read_at<Digest>(blob_, offset);
    const auto* text = reinterpret_cast<const char*>(blob_.data() + offset + sizeof(Digest));
    out.emplace_back(std::string_view(text, digest.document_size),
                     std::string_view(text + digest.document_size, digest.source_size));
  }
  return out;
}

std::vector<std::string> AssetPack::script_digests() const {
  std::vector<std::string> out;
  for (const auto& [document, source] : digests())
    if (document.empty()) out.emplace_back(source);
  return out;
}

std::map<std::string, std::vector<std::string>> AssetPack::document_digests() const {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& [document, source] : digests())
    if (!document.empty()) out[std::string(document)].emplace_back(source);
  return out;
}

std::optional<Bytes> decompress(const StoredFile& file) {
  // A damaged table could claim any size; no file of the UI comes near this bound.
  constexpr uint64_t kLargestFile = uint64_t{1} << 30;
  if (file.raw_size > kLargestFile) return std::nullopt;
  Bytes out;
  try {
    out.resize(file.raw_size);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  size_t decoded = out.size();
  // An empty file still has a one-byte stream; BrotliDecoderDecompress wants a non-null buffer.
  uint8_t scratch = 0;
  const auto result = BrotliDecoderDecompress(file.body.size(), file.body.data(), &decoded,
                                              out.empty() ? &scratch : out.data());
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != file.raw_size) return std::nullopt;
  return out;
}

}  // namespace noctavia::pack
