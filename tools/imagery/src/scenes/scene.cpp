#include "scene.h"

#include <string>

#include "mapped.h"

namespace imagery {
namespace {

using Painter = void (*)(Scene&);

Painter painterFor(const Subject& subject) {
  const std::string& c = subject.category;
  const std::string& sub = subject.subLabel;
  if (!subject.surfaceMap.empty()) return paintMappedWorld;
  if (c == "planets") return paintPlanet;
  if (c == "moons") return paintMoon;
  if (c == "stars") return paintStar;
  if (c == "galaxies") return paintGalaxy;
  if (c == "blackholes") return paintBlackHole;
  if (c == "spacecrafts") return paintSpacecraft;
  if (c == "asteroids") return sub == "Comets" ? paintComet : paintAsteroid;
  if (c == "clusters") return sub == "Galaxy Clusters" ? paintGalaxyCluster : paintStarCluster;
  if (c == "other") {
    if (sub == "Pulsars" || sub == "Magnetars") return paintPulsar;
    if (sub == "Supernovae") return paintSupernova;
    if (sub == "Quasars") return paintQuasar;
    if (sub == "Constellations") return paintConstellation;
    return paintNebula;
  }
  return paintSky;
}

}  // namespace

Canvas paintPicture(const Subject& subject, int width, int height) {
  Canvas canvas(width, height);
  Scene scene(subject, canvas);
  painterFor(subject)(scene);
  return canvas;
}

}  // namespace imagery
