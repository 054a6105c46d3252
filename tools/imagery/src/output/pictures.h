// The pack's pictures: which format each name is stored in, which names share one body, and
// the run that renders them all into a folder.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "../catalogue/subject.h"
#include "codecs.h"

namespace imagery {

enum class PictureFormat { Jpeg, Png, Webp, Gif };

PictureFormat pictureFormat(std::string_view name);

// The name whose bytes this picture repeats exactly, or the name itself.
std::string_view pictureSource(std::string_view name);

// Paints and encodes the picture of a subject in its format.
Bytes renderPicture(const Subject& subject);

// The record table shows a picture in a 40 px square, cropped to cover; its thumbnail is that
// square at twice the size (sharp on a 2x screen), so the table never decodes and scales down a
// full picture for it.
constexpr int kThumbnailSide = 80;

// A picture's thumbnail: its centre square at kThumbnailSide pixels, as JPEG.
Bytes thumbnailOf(const Bytes& picture);

// The bytes of a file; throws std::runtime_error naming it when it cannot be read.
Bytes readFile(const std::filesystem::path& path);

// Writes the bytes unless the file already holds exactly them, so unchanged pictures keep their
// modification time. Returns whether it wrote.
bool writeIfChanged(const std::filesystem::path& path, const Bytes& bytes);

struct PictureRun {
  int written = 0, unchanged = 0, overridden = 0;
};

// Writes <out>/<name>.jpg for every subject: <overrides>/<name>.jpg when that file exists
// (a real photograph, copied byte for byte), else the rendered picture. A name that shares
// another's picture takes that name's override or rendering. Its thumbnail goes to
// <out>/thumbs/<name>.jpg. Work is spread over `workers` threads.
PictureRun writePictures(const std::vector<Subject>& subjects, const std::filesystem::path& overrides,
                         const std::filesystem::path& outDir, unsigned workers);

}  // namespace imagery
