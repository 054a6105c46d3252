// Star discs shared by every picture that shows a star beside something else.
#pragma once

#include <string_view>

#include "scene.h"

namespace imagery {

// The colour a star of this surface temperature shows in a photograph.
Colour starColour(float kelvin);

// What a star's picture draws beside it at the star's own scale, as its credit names it: "the Sun",
// "the Earth", "Jupiter", "the planets' orbits"; empty when nothing is drawn to scale with it.
std::string_view scaleReference(std::string_view star);

// A star's glowing disc with granulation, limb darkening and corona.
void glowingStar(Scene& scene, Vec2 centre, float radius, Colour colour, std::uint64_t seed);

}  // namespace imagery
