#include "pictures.h"

#include <atomic>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "../scenes/scene.h"
#include "contact_sheet.h"

namespace imagery {
namespace fs = std::filesystem;

namespace {

// Lossless where the picture is line art on a flat ground; the rest are photographs in kind.
const std::map<std::string_view, PictureFormat, std::less<>> kFormats = {
    // Schematics: the Voyager and Artemis craft, the space station and the space telescopes
    // (but gaia, whose picture is the black hole Gaia BH1).
    {"voyager1", PictureFormat::Png}, {"voyager2", PictureFormat::Png},
    {"artemis1", PictureFormat::Png}, {"artemis2", PictureFormat::Png},
    {"artemis3", PictureFormat::Png}, {"artemis4", PictureFormat::Png},
    {"artemis5", PictureFormat::Png}, {"hubble", PictureFormat::Png},
    {"jwst", PictureFormat::Png}, {"chandra", PictureFormat::Png},
    {"euclid", PictureFormat::Png}, {"nicer", PictureFormat::Png},
    {"kepler", PictureFormat::Png}, {"tess", PictureFormat::Png},
    {"spitzer", PictureFormat::Png}, {"iss", PictureFormat::Png},
    {"fermi", PictureFormat::Png}, {"herschel", PictureFormat::Png},
    {"planck", PictureFormat::Png}, {"wise", PictureFormat::Png},
    {"comptongro", PictureFormat::Png}, {"xmmnewton", PictureFormat::Png},
    {"hipparcos", PictureFormat::Png}, {"swift", PictureFormat::Png},
    {"nustar", PictureFormat::Png}, {"galex", PictureFormat::Png},
    {"iras", PictureFormat::Png}, {"cobe", PictureFormat::Png},
    {"wmap", PictureFormat::Png}, {"soho", PictureFormat::Png},
    {"sdo", PictureFormat::Png}, {"parkersolarprobe", PictureFormat::Png},
    {"romanspacetelescope", PictureFormat::Png}, {"integral", PictureFormat::Png},
    {"rosat", PictureFormat::Png}, {"spektrrg", PictureFormat::Png},
    {"hinode", PictureFormat::Png}, {"einsteinobservatory", PictureFormat::Png},
    {"telescopes", PictureFormat::Png}, {"voyagers", PictureFormat::Png},
    // Rich colour in few bytes.
    {"betelgeuse", PictureFormat::Webp}, {"earth", PictureFormat::Webp},
    {"background", PictureFormat::Webp}, {"splash", PictureFormat::Webp},
    // A palette picture: the cold brown dwarf has few colours to spare.
    {"wise0855", PictureFormat::Gif},
};

// "other" is the catch-all class of nebulae and remnants; it shows the nebulae picture.
const std::map<std::string_view, std::string_view, std::less<>> kSharedPictures = {{"other", "nebulae"}};

}  // namespace

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open file " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PictureFormat pictureFormat(std::string_view name) {
  const auto found = kFormats.find(pictureSource(name));
  return found == kFormats.end() ? PictureFormat::Jpeg : found->second;
}

std::string_view pictureSource(std::string_view name) {
  const auto found = kSharedPictures.find(name);
  return found == kSharedPictures.end() ? name : found->second;
}

Bytes renderPicture(const Subject& subject) {
  const Canvas canvas = paintPicture(subject);
  switch (pictureFormat(subject.name)) {
    case PictureFormat::Png: return encodePng(toPixels(canvas, false));
    case PictureFormat::Webp: return encodeWebp(toPixels(canvas, true), 85.0f);
    case PictureFormat::Gif: return encodeGif(toPixels(canvas, false));
    case PictureFormat::Jpeg: break;
  }
  return encodeJpeg(toPixels(canvas, true), 85);
}

Bytes thumbnailOf(const Bytes& picture) {
  return encodeJpeg(resizeImage(decodeImage(picture), kThumbnailSide, kThumbnailSide, true), 85);
}

bool writeIfChanged(const fs::path& path, const Bytes& bytes) {
  std::error_code error;
  if (fs::file_size(path, error) == bytes.size() && !error && readFile(path) == bytes) return false;
  // Written in place: no temporary file may linger in a folder that is packed whole, and a
  // file cut short by a stopped run differs from its bytes, so the next run rewrites it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write file " + path.string());
  return true;
}

PictureRun writePictures(const std::vector<Subject>& subjects, const fs::path& overrides, const fs::path& outDir,
                         unsigned workers) {
  // A shared picture is drawn as its source, which is always one of the extras.
  const std::vector<Subject> extras = extraSubjects();
  std::map<std::string_view, const Subject*> byName;
  for (const Subject& subject : extras) byName[subject.name] = &subject;
  for (const Subject& subject : subjects) byName[subject.name] = &subject;
  fs::create_directories(outDir / "thumbs");

  PictureRun run;
  std::mutex lock;
  std::exception_ptr failure;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < subjects.size(); i = next++) {
      try {
        const Subject& subject = subjects[i];
        const std::string source(pictureSource(subject.name));
        const fs::path override = overrides / (source + ".jpg");
        const bool overridden = fs::exists(override);
        const Bytes bytes = overridden ? readFile(override) : renderPicture(*byName.at(source));
        const bool wrote = writeIfChanged(outDir / (subject.name + ".jpg"), bytes);
        Bytes thumbnail;
        try {
          thumbnail = thumbnailOf(bytes);
        } catch (const std::exception& error) {
          throw std::runtime_error((overridden ? override.string() : subject.name) + ": " + error.what());
        }
        writeIfChanged(outDir / "thumbs" / (subject.name + ".jpg"), thumbnail);
        std::lock_guard guard(lock);
        run.overridden += overridden;
        (wrote ? run.written : run.unchanged) += 1;
      } catch (...) {
        std::lock_guard guard(lock);
        if (!failure) failure = std::current_exception();
        next = subjects.size();
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1u, workers); ++t) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
  return run;
}

}  // namespace imagery
