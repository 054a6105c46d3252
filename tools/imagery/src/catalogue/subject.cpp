#include "subject.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace imagery {
namespace {

using nlohmann::json;

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open file " + path.string());
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error("cannot parse " + path.string() + ": " + e.what());
  }
}

// Moons are listed grouped by the body they orbit; each group starts at one of these ids.
// A "Parent planet" fact in the record text, when present, wins over this table.
const std::map<std::string, std::string, std::less<>> kMoonGroups = {
    {"metis", "jupiter"},    {"phobos", "mars"},        {"moon", "earth"},
    {"s2009s1", "saturn"},   {"cordelia", "uranus"},    {"naiad", "neptune"},
    {"2007rw10", ""},        {"charon", "pluto"},       {"hiiaka", "haumea"},
    {"mk2", "makemake"},     {"dysnomia", "eris"},      {"dactyl", "ida"},
    {"dimorphos", "didymos"}, {"s20141302", "elektra"}, {"florencei", "florence"},
    {"s20007621", "pulcova"}, {"vanth", "orcus"},       {"actaea", "salacia"},
    {"weywot", "quaoar"},    {"s2250881", "gonggong"},  {"gǃòʼéǃhú", "gǃkúnǁʼhòmdímà"},
    {"ilmarë", "varda"},     {"2013fy27i", "2013fy27"}, {"2003az84i", "2003az84"},
};

std::string parentFromFact(const Subject& subject) {
  const auto value = subject.fact("parent");
  if (!value) return {};
  // The first word names the body: "Saturn (co-orbital with Janus)" → "saturn".
  std::string key;
  for (unsigned char c : *value) {
    if (std::isalnum(c)) key += static_cast<char>(std::tolower(c));
    else if (!key.empty()) break;
  }
  return key;
}

}  // namespace

std::optional<std::string> Subject::fact(std::string_view word) const {
  const std::string needle = lowerAscii(word);
  for (const Fact& f : facts)
    if (lowerAscii(f.label).find(needle) != std::string::npos) return f.value;
  return std::nullopt;
}

std::optional<float> Subject::number(std::string_view word) const {
  const auto value = fact(word);
  if (!value) return std::nullopt;
  std::string digits;
  for (char c : *value) {
    if (std::isdigit(static_cast<unsigned char>(c)) || (!digits.empty() && c == '.')) digits += c;
    else if (!digits.empty() && c != ',') break;
  }
  if (digits.empty()) return std::nullopt;
  return std::stof(digits);
}

std::vector<Subject> loadRecordSubjects(const std::filesystem::path& catalogueFile,
                                       const std::filesystem::path& contentDir) {
  const json catalogue = readJson(catalogueFile);
  std::vector<Subject> subjects;
  std::set<std::string> seen;
  std::string groupParent;
  try {
    for (const json& record : catalogue) {
      const std::string id = record.at("id"), category = record.at("category");
      if (const auto group = kMoonGroups.find(id); group != kMoonGroups.end()) groupParent = group->second;
      // An id shared by two classes shows one picture: the one of its first record.
      if (!seen.insert(id).second) continue;
      Subject subject{id, category, record.at("subLabel"), {}, {}, {}};
      for (const json& fact : record.at("facts")) subject.facts.push_back({fact.at("label"), fact.at("value")});
      if (category == "moons") {
        subject.parent = parentFromFact(subject);
        if (subject.parent.empty()) subject.parent = groupParent;
      }
      if (const auto map = contentDir / "surfaces" / (id + ".jpg"); !contentDir.empty() && std::filesystem::exists(map))
        subject.surfaceMap = map;
      subjects.push_back(std::move(subject));
    }
  } catch (const json::exception& e) {
    throw std::runtime_error("cannot read the catalogue in " + catalogueFile.string() + ": " + e.what());
  }
  return subjects;
}

std::vector<Subject> extraSubjects() {
  struct Extra {
    const char* name;
    const char* category;
    const char* subLabel;
  };
  // Each class and sub-class picture is drawn as a typical member of its group; "background"
  // and "splash" are the console's own sky.
  static constexpr Extra kExtras[] = {
      {"active", "galaxies", "Active Galaxies"},
      {"apollo", "spacecrafts", "Apollo Program"},
      {"artemis", "spacecrafts", "Artemis Program"},
      {"asteroidrovers", "spacecrafts", "Asteroid Rovers"},
      {"asteroids", "asteroids", "Asteroids"},
      {"background", "sky", "Background"},
      {"barred", "galaxies", "Barred Spiral Galaxies"},
      {"blackholes", "blackholes", "Supermassive Black Holes"},
      {"carbon", "planets", "Carbon Planets"},
      {"chthonian", "planets", "Chthonian Planets"},
      {"clusters", "clusters", "Star Clusters"},
      {"comets", "asteroids", "Comets"},
      {"constellations", "other", "Constellations"},
      {"dwarf", "stars", "Dwarf & Main-Sequence Stars"},
      {"dwarfplanets", "planets", "Dwarf Planets"},
      {"elliptical", "galaxies", "Elliptical Galaxies"},
      {"exoplanet", "planets", "Exoplanets"},
      {"galaxies", "galaxies", "Spiral Galaxies"},
      {"galaxyclusters", "clusters", "Galaxy Clusters"},
      {"gasgiants", "planets", "Gas Giants"},
      {"icegiants", "planets", "Ice Giants"},
      {"intermediate-mass", "blackholes", "Intermediate-Mass Black Holes"},
      {"irregular", "galaxies", "Irregular Galaxies"},
      {"kepler452b", "planets", "Exoplanets"},
      {"lava", "planets", "Lava Planets"},
      {"lenticular", "galaxies", "Lenticular Galaxies"},
      {"lunar", "moons", "Moons"},
      {"magnetars", "other", "Magnetars"},
      {"marsrovers", "spacecrafts", "Mars Rovers"},
      {"micro-primordial", "blackholes", "Micro & Primordial Black Holes"},
      {"moonrovers", "spacecrafts", "Moon Rovers"},
      {"moons", "moons", "Moons"},
      {"nebulae", "other", "Nebulae"},
      {"nonzodiac", "other", "Constellations"},
      {"ocean", "planets", "Ocean Planets"},
      {"other", "other", "Nebulae"},
      {"planets", "planets", "Terrestrial Planets"},
      {"primary", "stars", "Dwarf & Main-Sequence Stars"},
      {"protoplanet", "planets", "Protoplanets"},
      {"pulsars", "other", "Pulsars"},
      {"quasars", "other", "Quasars"},
      {"rogue", "planets", "Rogue Planets"},
      {"rovers", "spacecrafts", "Mars Rovers"},
      {"smaller", "asteroids", "Asteroids"},
      {"spacecrafts", "spacecrafts", "Space Probes"},
      {"spiral", "galaxies", "Spiral Galaxies"},
      {"splash", "sky", "Splash"},
      {"starclusters", "clusters", "Star Clusters"},
      {"stars", "stars", "Giant Stars"},
      {"stellar-mass", "blackholes", "Stellar-Mass Black Holes"},
      {"supermassive", "blackholes", "Supermassive Black Holes"},
      {"supernovae", "other", "Supernovae"},
      {"telescopes", "spacecrafts", "Space Telescopes"},
      {"terrestrial", "planets", "Terrestrial Planets"},
      {"unbarred", "galaxies", "Unbarred Spiral Galaxies"},
      {"voyagers", "spacecrafts", "Voyager Program"},
      {"zodiac", "other", "Constellations"},
  };
  std::vector<Subject> subjects;
  for (const Extra& extra : kExtras) {
    Subject subject{extra.name, extra.category, extra.subLabel, {}, {}, {}};
    if (subject.category == "moons") subject.parent = "jupiter";
    subjects.push_back(std::move(subject));
  }
  return subjects;
}

std::vector<Subject> allSubjects(const std::filesystem::path& catalogueFile, const std::filesystem::path& contentDir) {
  std::vector<Subject> subjects = loadRecordSubjects(catalogueFile, contentDir);
  for (Subject& extra : extraSubjects()) subjects.push_back(std::move(extra));
  return subjects;
}

}  // namespace imagery
