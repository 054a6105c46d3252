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

std::string_view trim(std::string_view text) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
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

std::vector<Fact> parseKeyFacts(std::string_view text) {
  const std::string lower = lowerAscii(text);
  const auto header = lower.find("key facts:");
  if (header == std::string::npos) return {};
  std::vector<Fact> facts;
  std::string_view rest = text.substr(header + 10);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.starts_with("-")) line.remove_prefix(1);
    else if (line.starts_with("\xE2\x80\xA2")) line.remove_prefix(3);  // "•"
    else continue;
    line = trim(line);
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) facts.push_back({"", std::string(line)});
    else facts.push_back({std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
  }
  return facts;
}

std::vector<Subject> loadRecordSubjects(const std::filesystem::path& contentDir) {
  const json assembly = readJson(contentDir / "assembly.json");
  std::map<std::string, json> lists;
  std::vector<Subject> subjects;
  std::set<std::string> seen;
  for (const json& row : assembly) {
    const std::string category = row.at("category"), subLabel = row.at("subLabel");
    for (const json& source : row.at("sources")) {
      const std::string listName = source.at("list");
      auto found = lists.find(listName);
      if (found == lists.end())
        found = lists.emplace(listName, readJson(contentDir / "lists" / (listName + ".json"))).first;
      std::set<std::string> only;
      if (source.contains("only"))
        for (const json& id : source["only"]) only.insert(id.get<std::string>());
      std::string groupParent;
      for (const json& record : found->second) {
        const std::string id = record.at("id");
        if (const auto group = kMoonGroups.find(id); group != kMoonGroups.end()) groupParent = group->second;
        if (!only.empty() && !only.contains(id)) continue;
        // An id shared by two classes shows one picture: the one of its first record.
        if (!seen.insert(id).second) continue;
        Subject subject{id, category, subLabel, parseKeyFacts(record.value("wikiContent", "")), {}, {}};
        if (category == "moons") {
          subject.parent = parentFromFact(subject);
          if (subject.parent.empty()) subject.parent = groupParent;
        }
        if (const auto map = contentDir / "surfaces" / (id + ".jpg"); std::filesystem::exists(map)) subject.surfaceMap = map;
        subjects.push_back(std::move(subject));
      }
    }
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

std::vector<Subject> allSubjects(const std::filesystem::path& contentDir) {
  std::vector<Subject> subjects = loadRecordSubjects(contentDir);
  for (Subject& extra : extraSubjects()) subjects.push_back(std::move(extra));
  return subjects;
}

}  // namespace imagery
