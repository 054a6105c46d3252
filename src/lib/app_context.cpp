#include "lib/app_context.h"

#include <stdexcept>

extern "C" {
// Linked in as read-only data by embedded_assets.S.
extern const uint8_t noctavia_pack_start[];
extern const uint8_t noctavia_pack_end[];
extern const uint8_t noctavia_window_icon_start[];
extern const uint8_t noctavia_window_icon_end[];
}

namespace noctavia {

std::optional<AssetPackDescriptor> embedded_assets() {
  const std::span<const uint8_t> blob(noctavia_pack_start, noctavia_pack_end);
  auto pack = pack::AssetPack::open(blob);
  if (!pack) return std::nullopt;
  auto scripts = pack->script_digests();
  auto documents = pack->document_digests();
  return AssetPackDescriptor{std::move(*pack), std::move(scripts), std::move(documents)};
}

AppContext make_context(AssetPackDescriptor assets) {
  const std::span<const uint8_t> icon(noctavia_window_icon_start, noctavia_window_icon_end);
  if (icon.size() != kWindowIconSide * kWindowIconSide * 4)
    throw std::runtime_error("the window icon is not a 32x32 RGBA image");
  if (!assets.entries.find("/index.html")) throw std::runtime_error("the asset pack has no /index.html");
  return AppContext{
      .metadata = {},
      .window = {},
      .build = {},
      .packaging_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                          "icons/icon.ico"},
      .permissions = {},
      .assets = std::move(assets),
      .window_icon = WindowIcon(icon.data(), icon.size()),
  };
}

}  // namespace noctavia
