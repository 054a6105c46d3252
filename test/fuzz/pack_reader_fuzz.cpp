// libFuzzer: a damaged pack must be refused by open() or read safely, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "pack/asset_pack.h"
#include "pack/serve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto pack = noctavia::pack::AssetPack::open(std::span(data, size));
  if (!pack) return 0;
  for (const auto& path : pack->paths()) {
    if (const auto stored = pack->find(path)) (void)noctavia::pack::decompress(*stored);
    (void)noctavia::pack::respond(*pack, path);
  }
  (void)pack->script_digests();
  (void)pack->document_digests();
  return 0;
}
