// What the renderer knows about one picture: its name and what the catalogue says of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace imagery {

struct Fact {
  std::string label, value;
};

struct Subject {
  std::string name;      // the picture's file name without ".jpg"; record id or extra name
  std::string category;  // class id ("planets", "stars" …)
  std::string subLabel;  // sub-class label ("Gas Giants" …)
  std::vector<Fact> facts;
  std::string parent;    // for moons: the body it orbits, when known
  std::filesystem::path surfaceMap;  // an imported map of the real surface, when there is one

  // The value of the first fact whose label contains `word` (ASCII case-insensitive).
  std::optional<std::string> fact(std::string_view word) const;
  // The first number in that value, thousands separators skipped: "About 3,490 K" → 3490.
  std::optional<float> number(std::string_view word) const;
};

// Every distinct record id of the catalogue, in catalogue order, each described by its first
// record. `catalogueFile` is the catalogue as the console assembles it, with the facts its parser
// reads (written by tools/catalogue/emit.mjs); <content>/surfaces/<id>.jpg, where it exists, is the
// record's surface map (no content folder: no maps). Throws std::runtime_error naming the file
// when it cannot be read.
std::vector<Subject> loadRecordSubjects(const std::filesystem::path& catalogueFile,
                                       const std::filesystem::path& contentDir);

// The class and sub-class pictures that the pack carries beside the records.
std::vector<Subject> extraSubjects();

// Every picture the pack carries: the records, then the extras.
std::vector<Subject> allSubjects(const std::filesystem::path& catalogueFile, const std::filesystem::path& contentDir);

}  // namespace imagery
