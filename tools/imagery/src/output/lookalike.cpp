#include "lookalike.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

#include "codecs.h"
#include "contact_sheet.h"
#include "pictures.h"

namespace imagery {

PictureHash differenceHash(const Pixels8& image, int side) {
  const Pixels8 thumb = resizeImage(image, side + 1, side, false);
  const auto luma = [&](int x, int y) {
    const std::uint8_t* px = &thumb.bytes[(static_cast<std::size_t>(y) * (side + 1) + x) * 3];
    return 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2];
  };
  PictureHash hash;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) hash[static_cast<std::size_t>(y * side + x)] = luma(x, y) > luma(x + 1, y);
  return hash;
}

int hashDistance(const PictureHash& a, const PictureHash& b) { return static_cast<int>((a ^ b).count()); }

std::vector<std::vector<std::string>> lookalikeGroups(const std::vector<HashedPicture>& pictures, int threshold) {
  std::vector<std::size_t> root(pictures.size());
  std::iota(root.begin(), root.end(), 0);
  const auto find = [&](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      if (hashDistance(pictures[i].hash, pictures[j].hash) <= threshold) root[find(i)] = find(j);
  std::map<std::size_t, std::vector<std::string>> byRoot;
  for (std::size_t i = 0; i < pictures.size(); ++i) byRoot[find(i)].push_back(pictures[i].name);
  std::vector<std::vector<std::string>> groups;
  for (auto& [_, members] : byRoot)
    if (members.size() > 1) groups.push_back(std::move(members));
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return groups;
}

std::vector<HashedPicture> hashPictures(const std::filesystem::path& dir, const std::vector<std::string>& names, int side) {
  std::vector<HashedPicture> hashed;
  for (const std::string& name : names) {
    const std::filesystem::path path = dir / (name + ".jpg");
    const Bytes bytes = readFile(path);
    try {
      hashed.push_back({name, differenceHash(decodeImage(bytes), side)});
    } catch (const std::exception& e) {
      throw std::runtime_error(path.string() + ": " + e.what());
    }
  }
  return hashed;
}

}  // namespace imagery
