// The application context: everything fixed at build time that the platform needs to open the
// window. Built once on the context thread and never changed afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "lib/product.h"
#include "pack/asset_pack.h"

namespace noctavia {

struct AppMetadata {
  std::string product_name = product::kName;
  std::string version = product::kVersion;
  // Names the per-user data folder, so the saved lists survive a renamed or reinstalled binary.
  std::string identifier = product::kAppId;
  std::string company = product::kCompany;
};

struct WindowDefinition {
  std::string label = "main";
  std::string content = "index.html";
  std::string title = "Noctavia";
  double width = 1280, height = 840;
  double min_width = 900, min_height = 640;
  bool resizable = true;
};

struct BuildSettings {
  std::string dist_dir = "../dist";
  std::string dev_url = "http://localhost:1420";
};

// What the host hands the platform with the pack: the entries by path, the script files' digests
// and, by document, the digests of its inline scripts (as content-security-policy sources).
struct AssetPackDescriptor {
  pack::AssetPack entries;
  std::vector<std::string> script_digests;
  std::map<std::string, std::vector<std::string>> document_digests;
};

inline constexpr size_t kWindowIconSide = 32;
using WindowIcon = std::span<const uint8_t, kWindowIconSide * kWindowIconSide * 4>;

struct AppContext {
  AppMetadata metadata;
  WindowDefinition window;
  BuildSettings build;
  std::vector<std::string> packaging_icons;
  bridge::PermissionSet permissions;
  AssetPackDescriptor assets;
  WindowIcon window_icon;
};

// The pack linked into this executable, or nullopt when its tables are inconsistent.
std::optional<AssetPackDescriptor> embedded_assets();

// Pure function of build-time data. Throws std::runtime_error if the embedded data is unusable.
AppContext make_context(AssetPackDescriptor assets);

}  // namespace noctavia
