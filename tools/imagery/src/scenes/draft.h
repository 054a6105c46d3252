// A drafting kit for the spacecraft schematics: filled, outlined parts in the console's amber
// and ink on a dark ground. Coordinates are layout pixels relative to the picture's centre.
#pragma once

#include <initializer_list>
#include <vector>

#include "scene.h"

namespace imagery {

enum class Ink {
  Body,    // main structure
  Metal,   // secondary structure, tanks, booms
  Panel,   // solar cells
  Dish,    // antennas
  Gold,    // foil and mirrors
  Shield,  // sunshades and heat shields
  Glow,    // engines, lamps
};

class Draft {
 public:
  // `scale` shrinks or grows the drawing, for a craft shown small beside something else.
  explicit Draft(Scene& scene, Vec2 origin = {}, float scale = 1.0f);

  Vec2 at(Vec2 layout) const { return origin_ + layout * unit_; }
  // The same kit drawing about another point, `by` layout pixels from this one, `scale` times as large.
  Draft offset(Vec2 by, float scale = 1.0f) const {
    return Draft(scene_, (origin_ - scene_.centre) * (1.0f / scene_.unit) + by * (unit_ / scene_.unit),
                 unit_ / scene_.unit * scale);
  }

  void shape(std::vector<Vec2> points, Ink ink);
  void rect(Vec2 centre, Vec2 size, Ink ink, float angle = 0);
  void polygon(Vec2 centre, float radius, int sides, Ink ink, float angle = 0);
  void circle(Vec2 centre, float radius, Ink ink);
  void ellipse(Vec2 centre, float rx, float ry, Ink ink, float angle = 0);
  // A solar array with its cell grid; `angle` turns it about its centre.
  void panel(Vec2 centre, Vec2 size, int columns, int rows, float angle = 0);
  // A parabolic dish seen from the side, opening towards `facing` (radians, 0 = right).
  void dish(Vec2 centre, float radius, float facing, float depth = 0.35f);
  // A dish seen face-on (or tilted: ry < rx), with its feed.
  void dishFace(Vec2 centre, float rx, float ry, float angle = 0);
  void line(Vec2 a, Vec2 b, float width = 1.6f, Ink ink = Ink::Metal);
  void truss(Vec2 a, Vec2 b, float width);
  void wheel(Vec2 centre, float radius);
  // A lamp or thruster glow, additive.
  void light(Vec2 centre, float radius, Colour colour);

 private:
  void fillAndStroke(Ink ink);

  Scene& scene_;
  Vec2 origin_;
  float unit_;
  Mask fill_, stroke_;
};

// The schematic ground: flat dark field, a faint drafting grid, a few stars and corner marks.
void draftingGround(Scene& scene);

// The Gaia spacecraft, nose up, for the picture it shares with the black hole it found.
float gaiaSpacecraft(Draft& d);

// A dimension line under a drawing, with end ticks, as on an engineering sheet.
void dimensionLine(Scene& scene, float left, float right, float y);

}  // namespace imagery
