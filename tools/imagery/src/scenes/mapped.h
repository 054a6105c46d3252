// Worlds with a map of their real surface: the map wrapped onto a lit sphere (or ellipsoid), with
// the rings of the giant planets drawn from their published radii.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "body.h"
#include "scene.h"

namespace imagery {

// An equirectangular map: longitude −180° … +180° from the left edge to the right, east to the
// right, so longitude 0 is the middle column; latitude +90° on the top row.
class SurfaceMap {
 public:
  SurfaceMap(int width, int height, std::vector<Colour> texels);
  static std::shared_ptr<const SurfaceMap> load(const std::filesystem::path& file);

  // Bilinear sample at a longitude and latitude in degrees; longitude wraps around.
  Colour at(float longitude, float latitude) const;

 private:
  Colour texel(int x, int y) const;
  int width_, height_;
  std::vector<Colour> texels_;
};

// The map as a Surface: a point of the body frame (y the spin axis, north towards −y, the viewer
// on +z) shows the map at its latitude and at `facing` plus its angle east of the viewer.
Surface mappedSurface(std::shared_ptr<const SurfaceMap> map, float facingDegrees);

// The world called `id` with its map, at `centre` with `radius`: its shape, the face it shows,
// its tilt, its air and its rings.
Body mappedBody(std::string_view id, std::shared_ptr<const SurfaceMap> map, Vec2 centre, float radius);

// The subject's surface map on a lit body against the black of space.
void paintMappedWorld(Scene& scene);

}  // namespace imagery
