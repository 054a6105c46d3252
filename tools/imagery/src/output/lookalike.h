// A review aid and a check: pictures a person would take for one another, found by a difference
// hash of a small grey thumbnail.
#pragma once

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/canvas.h"

namespace imagery {

inline constexpr int kHashSide = 16;
using PictureHash = std::bitset<kHashSide * kHashSide>;

// One bit per pair of neighbouring pixels of a (side + 1) × side grey thumbnail of the whole
// picture: set where the left one is brighter. Colour and fine detail do not change it; layout does.
PictureHash differenceHash(const Pixels8& image, int side = kHashSide);

// How many of the comparisons two hashes disagree on.
int hashDistance(const PictureHash& a, const PictureHash& b);

// Hashes this close or closer are pictures a person would take for one another (chosen on the
// shipped set; see README's Pictures section).
inline constexpr int kLookalikeThreshold = 26;

struct HashedPicture {
  std::string name;
  PictureHash hash;
};

// Pictures linked by a chain of pairs at most `threshold` apart, biggest group first; a picture
// like no other forms no group.
std::vector<std::vector<std::string>> lookalikeGroups(const std::vector<HashedPicture>& pictures, int threshold);

// Hashes <dir>/<name>.jpg for each name; throws naming a file that cannot be read or decoded.
std::vector<HashedPicture> hashPictures(const std::filesystem::path& dir, const std::vector<std::string>& names,
                                        int side = kHashSide);

}  // namespace imagery
