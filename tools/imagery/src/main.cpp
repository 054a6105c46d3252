// noctavia-imagery: renders the pack's pictures, the icons and the boot sequence at build time.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/subject.h"
#include "output/boot.h"
#include "output/codecs.h"
#include "output/contact_sheet.h"
#include "output/icons.h"
#include "output/lookalike.h"
#include "output/pictures.h"
#include "scenes/scene.h"

namespace fs = std::filesystem;
using namespace imagery;

namespace {

constexpr std::string_view kUsage =
    "usage: noctavia-imagery pictures <catalogue.json> <content-dir> <out-dir>\n"
    "       noctavia-imagery icons <out-dir>\n"
    "       noctavia-imagery boot-frames <out-dir | ->\n"
    "       noctavia-imagery contact-sheet <pictures-dir> <out.png|out.jpg> [--catalogue <catalogue.json>] [--provenance <table.json>]\n"
    "                        [--thumbs] [--cols n] [--cell px]\n"
    "       noctavia-imagery preview <catalogue.json> <content-dir> <name> <out.png>\n"
    "       noctavia-imagery lookalikes <pictures-dir> <catalogue.json> [--threshold n]\n"
    "The catalogue is the console's, written by tools/catalogue/emit.mjs (make build writes build/catalogue.json).\n";

int pictures(const fs::path& catalogue, const fs::path& content, const fs::path& out) {
  const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
  const PictureRun run = writePictures(allSubjects(catalogue, content), content / "images", out, workers);
  std::cout << "pictures: " << run.written << " written, " << run.unchanged << " unchanged, " << run.overridden
            << " from " << (content / "images").string() << "\n";
  return 0;
}

int sheet(const fs::path& dir, const fs::path& out, std::span<const std::string> options) {
  SheetLayout layout;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == "--thumbs") {
      layout = {40, 40, 32, true};
    } else if (options[i] == "--cols" && i + 1 < options.size()) {
      layout.columns = std::stoi(options[++i]);
    } else if (options[i] == "--cell" && i + 1 < options.size()) {
      layout.cellWidth = std::stoi(options[++i]);
      layout.cellHeight = layout.cropToCover ? layout.cellWidth : layout.cellWidth * 2 / 3;
    } else if (options[i] == "--catalogue" && i + 1 < options.size()) {
      for (const Subject& subject : allSubjects(options[++i], {})) names.push_back(subject.name + ".jpg");
    } else if (options[i] == "--provenance" && i + 1 < options.size()) {
      // The real pictures, in the order of their provenance table.
      std::ifstream table(options[++i]);
      for (const auto& row : nlohmann::json::parse(table)) names.push_back(row.at("id").get<std::string>() + ".jpg");
    } else {
      throw std::runtime_error("unknown option " + options[i]);
    }
  }
  if (names.empty()) {
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".jpg" || entry.path().extension() == ".png")
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
  }
  const Pixels8 tiled = contactSheet(dir, names, layout);
  writeIfChanged(out, out.extension() == ".jpg" ? encodeJpeg(tiled, 82) : encodePng(tiled));
  std::cout << "contact sheet: " << names.size() << " pictures in " << out.string() << "\n";
  return 0;
}

int preview(const fs::path& catalogue, const fs::path& content, std::string_view name, const fs::path& out) {
  for (const Subject& subject : allSubjects(catalogue, content))
    if (subject.name == name) {
      writeIfChanged(out, encodePng(toPixels(paintPicture(subject), false)));
      return 0;
    }
  throw std::runtime_error("no picture named " + std::string(name));
}

// The record pictures a person would take for one another: a summary line, then each group.
int lookalikes(const fs::path& dir, const fs::path& catalogue, std::span<const std::string> options) {
  int threshold = kLookalikeThreshold, side = kHashSide;
  bool nearest = false;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == "--threshold" && i + 1 < options.size()) threshold = std::stoi(options[++i]);
    else if (options[i] == "--side" && i + 1 < options.size()) side = std::stoi(options[++i]);
    else if (options[i] == "--nearest") nearest = true;
    else throw std::runtime_error("unknown option " + options[i]);
  }
  std::vector<std::string> names;
  for (const Subject& subject : loadRecordSubjects(catalogue, {})) names.push_back(subject.name);
  const auto hashed = hashPictures(dir, names, side);
  if (nearest)
    for (const HashedPicture& a : hashed) {
      const HashedPicture* best = nullptr;
      for (const HashedPicture& b : hashed)
        if (&a != &b && (!best || hashDistance(a.hash, b.hash) < hashDistance(a.hash, best->hash))) best = &b;
      std::cout << "nearest " << a.name << " " << best->name << " " << hashDistance(a.hash, best->hash) << "\n";
    }
  const auto groups = lookalikeGroups(hashed, threshold);
  const auto overThree = std::count_if(groups.begin(), groups.end(), [](const auto& g) { return g.size() > 3; });
  std::cout << "look-alikes at distance <= " << threshold << " over " << names.size() << " record pictures: "
            << groups.size() << " groups, largest " << (groups.empty() ? 1 : groups.front().size()) << ", "
            << overThree << " of more than three\n";
  for (const auto& group : groups) {
    std::cout << "  " << group.size() << ":";
    for (const std::string& name : group) std::cout << " " << name;
    std::cout << "\n";
  }
  return 0;
}

int run(const std::vector<std::string>& args) {
  const std::string_view command = args.empty() ? "" : args[0];
  if (command == "pictures" && args.size() == 4) return pictures(args[1], args[2], args[3]);
  if (command == "icons" && args.size() == 2) return writeIcons(args[1]), 0;
  if (command == "boot-frames" && args.size() == 2) return writeBootFrames(args[1]), 0;
  if (command == "contact-sheet" && args.size() >= 3)
    return sheet(args[1], args[2], std::span(args).subspan(3));
  if (command == "preview" && args.size() == 5) return preview(args[1], args[2], args[3], args[4]);
  if (command == "lookalikes" && args.size() >= 3) return lookalikes(args[1], args[2], std::span(args).subspan(3));
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "noctavia-imagery: " << e.what() << "\n";
    return 1;
  }
}
