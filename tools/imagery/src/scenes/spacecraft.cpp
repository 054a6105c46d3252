// Spacecraft as clean schematic drawings: bodies, solar arrays, dishes and booms in amber and
// ink on a drafting ground. Famous craft get their own drawing; the rest are assembled from
// parts chosen by their programme and seeded from their id.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "draft.h"
#include "sky.h"

namespace imagery {

float gaiaSpacecraft(Draft& d) {
  d.ellipse({0, 70}, 340, 74, Ink::Shield);
  d.ellipse({0, 70}, 190, 40, Ink::Panel);
  for (int i = 0; i < 12; ++i) {
    const float a = kTau * i / 12;
    d.line({190 * std::cos(a), 70 + 40 * std::sin(a)}, {340 * std::cos(a), 70 + 74 * std::sin(a)}, 1.0f, Ink::Shield);
  }
  d.shape({{-95, 60}, {95, 60}, {80, -150}, {-80, -150}}, Ink::Body);
  d.ellipse({0, -150}, 80, 18, Ink::Metal);
  d.rect({-38, -70}, {52, 32}, Ink::Metal);
  d.rect({38, -70}, {52, 32}, Ink::Metal);
  return 345;
}

namespace {

constexpr float kRoot3 = 1.7320508f;

// Each drawing returns the half-width it spans, for the dimension line beneath it.
using Drawing = float (*)(Draft&, Rng&);

std::vector<Vec2> turned(std::vector<Vec2> points, Vec2 pivot, float angle) {
  for (Vec2& p : points) p = pivot + rotate(p - pivot, angle);
  return points;
}

// ---- Telescopes -----------------------------------------------------------------------------

float hubble(Draft& d, Rng&) {
  d.line({40, -58}, {40, -78}, 3);
  d.line({40, 58}, {40, 78}, 3);
  d.panel({40, -178}, {56, 200}, 2, 8);
  d.panel({40, 178}, {56, 200}, 2, 8);
  d.rect({178, 0}, {76, 130}, Ink::Metal);
  d.rect({-22, 0}, {324, 112}, Ink::Body);
  for (float x : {-120.0f, -60.0f, 40.0f}) d.line({x, -56}, {x, 56}, 1.2f);
  d.rect({-186, 0}, {10, 118}, Ink::Metal);
  d.shape(turned({{-190, -58}, {-182, -58}, {-182, 54}, {-190, 54}}, {-190, -58}, -0.75f), Ink::Metal);
  d.line({110, -56}, {118, -112}, 1.4f);
  d.dishFace({120, -122}, 18, 7, 0.2f);
  d.line({110, 56}, {118, 112}, 1.4f);
  d.dishFace({120, 122}, 18, 7, -0.2f);
  return 230;
}

float jwst(Draft& d, Rng&) {
  for (int layer = 4; layer >= 0; --layer) {
    const float o = layer * 9.0f;
    d.shape({{-340 + o, 70 + o}, {0, -6 + o}, {340 - o, 70 + o}, {0, 160 + o}}, Ink::Shield);
  }
  d.rect({0, 205}, {96, 34}, Ink::Body);
  d.panel({0, 236}, {150, 20}, 6, 1);
  d.line({0, 40}, {0, 5}, 4);
  const float rh = 31;
  const Vec2 mirror{0, -92};
  const int axial[18][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}, {2, 0}, {2, -1}, {2, -2},
                            {1, -2}, {0, -2}, {-1, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 1}};
  for (const auto& a : axial) {
    const Vec2 c = mirror + Vec2{rh * kRoot3 * (a[0] + a[1] * 0.5f), rh * 1.5f * a[1]};
    d.polygon(c, rh * 0.96f, 6, Ink::Gold, kPi / 6);
  }
  d.line({-110, -10}, {0, -248}, 1.6f);
  d.line({110, -10}, {0, -248}, 1.6f);
  d.line({0, -20}, {0, -248}, 1.6f);
  d.circle({0, -252}, 12, Ink::Gold);
  return 345;
}

float chandra(Draft& d, Rng&) {
  d.panel({205, -122}, {44, 160}, 1, 6, 0.45f);
  d.panel({205, 122}, {44, 160}, 1, 6, -0.45f);
  d.rect({-25, 0}, {440, 64}, Ink::Body);
  for (float x : {-150.0f, -60.0f, 30.0f, 120.0f}) d.line({x, -32}, {x, 32}, 1.2f);
  d.shape({{-268, -42}, {-245, -34}, {-245, 34}, {-268, 42}}, Ink::Metal);
  d.rect({215, 0}, {56, 96}, Ink::Metal);
  d.light({-268, 0}, 5, palette::kAmber * 0.3f);
  return 280;
}

float planck(Draft& d, Rng&) {
  d.ellipse({0, 200}, 170, 30, Ink::Panel);
  d.rect({0, 150}, {200, 70}, Ink::Body);
  for (int i = 0; i < 3; ++i) d.ellipse({0, 100 - i * 22.0f}, 235 - i * 10.0f, 12, Ink::Shield);
  d.shape({{-150, 30}, {150, 30}, {195, -230}, {-195, -230}}, Ink::Shield);
  d.dish({-20, -60}, 90, -kPi * 0.5f + 0.5f, 0.25f);
  return 240;
}

// Herschel: the 3.5 m mirror, the largest yet flown, above the tall cryostat of liquid helium,
// the sunshade clad in cells on its sunward side.
float herschel(Draft& d, Rng&) {
  d.panel({-215, -10}, {56, 420}, 1, 9, 0.1f);
  d.rect({20, 215}, {260, 70}, Ink::Body);
  d.rect({20, 80}, {200, 200}, Ink::Metal);
  for (const float y : {20.0f, 80.0f, 140.0f}) d.line({-80, y}, {120, y}, 1.0f);
  d.ellipse({20, -20}, 100, 18, Ink::Metal);
  for (int side = -1; side <= 1; side += 2) d.line({20 + side * 80.0f, -25}, {20 + side * 150.0f, -120}, 2);
  d.dish({20, -150}, 180, -kPi * 0.5f, 0.1f);
  return 250;
}

float parker(Draft& d, Rng&) {
  d.light({0, -230}, 60, palette::kAmber * 0.35f);
  d.rect({0, -165}, {310, 28}, Ink::Shield);
  d.line({-150, -179}, {150, -179}, 2.5f, Ink::Glow);
  d.truss({-50, -150}, {-40, -110}, 14);
  d.truss({50, -150}, {40, -110}, 14);
  d.panel({-115, -40}, {90, 30}, 3, 1, 0.35f);
  d.panel({115, -40}, {90, 30}, 3, 1, -0.35f);
  d.rect({0, -20}, {120, 180}, Ink::Body);
  d.dishFace({0, 100}, 36, 14);
  d.line({0, 70}, {0, 240}, 1.4f);
  d.rect({0, 200}, {16, 16}, Ink::Metal);
  return 160;
}

float nicer(Draft& d, Rng&) {
  d.truss({-400, 170}, {-180, 60}, 24);
  d.rect({20, 0}, {380, 250}, Ink::Body);
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 8; ++col) d.circle({-140.0f + col * 46, -100.0f + row * 33}, 13, Ink::Dish);
  return 410;
}

float spitzer(Draft& d, Rng&) {
  d.shape({{95, -250}, {145, -230}, {145, 170}, {95, 170}}, Ink::Panel);
  d.rect({0, -50}, {150, 270}, Ink::Body);
  d.ellipse({0, -185}, 75, 18, Ink::Metal);
  d.polygon({0, 150}, 95, 6, Ink::Body);
  d.dishFace({-60, 215}, 30, 10);
  return 180;
}

float kepler(Draft& d, Rng&) {
  d.panel({-150, 10}, {70, 300}, 2, 8, -0.08f);
  d.rect({0, -10}, {170, 290}, Ink::Body);
  d.shape({{-85, -155}, {85, -215}, {85, -155}}, Ink::Shield);
  d.polygon({0, 170}, 100, 6, Ink::Body);
  d.dishFace({80, 215}, 28, 10);
  return 190;
}

float nustar(Draft& d, Rng&) {
  d.truss({-205, 0}, {225, 0}, 24);
  d.panel({-265, -110}, {70, 120}, 2, 4);
  d.panel({-265, 110}, {70, 120}, 2, 4);
  d.rect({-265, 0}, {120, 90}, Ink::Body);
  d.circle({-285, 0}, 22, Ink::Gold);
  d.circle({-245, 0}, 22, Ink::Gold);
  d.rect({265, 0}, {80, 64}, Ink::Body);
  return 330;
}

float wmap(Draft& d, Rng&) {
  d.ellipse({0, 170}, 240, 42, Ink::Panel);
  d.rect({0, 100}, {130, 100}, Ink::Body);
  d.shape({{-70, 50}, {70, 50}, {40, -60}, {-40, -60}}, Ink::Metal);
  d.dish({-55, -150}, 95, kPi, 0.3f);
  d.dish({55, -150}, 95, 0, 0.3f);
  return 250;
}

// Euclid: its telescope tucked behind a sunshield clad in solar cells.
float euclid(Draft& d, Rng&) {
  d.panel({-150, -40}, {70, 380}, 1, 8, 0.05f);
  d.rect({20, -60}, {200, 300}, Ink::Body);
  d.ellipse({20, -210}, 100, 20, Ink::Metal);
  d.polygon({0, 160}, 110, 6, Ink::Body);
  return 230;
}

// TESS: four wide-field cameras in a block, each under its lens hood, on a small bus.
float tess(Draft& d, Rng&) {
  d.panel({-260, 110}, {220, 60}, 5, 2);
  d.panel({260, 110}, {220, 60}, 5, 2);
  d.rect({0, 130}, {220, 90}, Ink::Body);
  for (int i = 0; i < 4; ++i) {
    const float x = -75.0f + 50.0f * i;
    d.shape({{x - 22, 80}, {x + 22, 80}, {x + 30, -120}, {x - 30, -120}}, Ink::Metal);
    d.ellipse({x, -120}, 30, 8, Ink::Dish);
  }
  return 370;
}

// Fermi: the big square gamma-ray tracker on top of its bus, on two wide wings.
float fermi(Draft& d, Rng&) {
  d.panel({-290, 40}, {260, 120}, 6, 3);
  d.panel({290, 40}, {260, 120}, 6, 3);
  d.rect({0, 60}, {200, 110}, Ink::Metal);
  d.rect({0, -90}, {260, 200}, Ink::Body);
  for (int i = 1; i < 4; ++i) {
    d.line({-130.0f + 65 * i, -190}, {-130.0f + 65 * i, 10}, 1.0f);
    d.line({-130, -190.0f + 50 * i}, {130, -190.0f + 50 * i}, 1.0f);
  }
  return 420;
}

// WISE: a cryostat of frozen hydrogen round its telescope, one flat panel along its side.
float wise(Draft& d, Rng&) {
  d.panel({-150, 20}, {60, 300}, 1, 7);
  d.rect({20, -20}, {180, 300}, Ink::Body);
  d.ellipse({20, -170}, 90, 20, Ink::Metal);
  d.shape({{-70, -170}, {110, -170}, {80, -230}, {-40, -230}}, Ink::Shield);
  d.rect({20, 170}, {140, 80}, Ink::Metal);
  return 190;
}

// Compton: a platform carrying four instruments, the tall spark chamber among them, two wings.
float compton(Draft& d, Rng&) {
  d.panel({-330, 60}, {200, 80}, 5, 2);
  d.panel({330, 60}, {200, 80}, 5, 2);
  d.rect({0, 90}, {440, 60}, Ink::Metal);
  d.rect({-20, -40}, {120, 200}, Ink::Body);
  d.ellipse({-20, -140}, 60, 14, Ink::Metal);
  d.circle({130, -10}, 50, Ink::Body), d.circle({130, -10}, 30, Ink::Metal);
  d.rect({-150, 20}, {70, 80}, Ink::Body);
  for (const float x : {-210.0f, 210.0f}) d.rect({x, 40}, {36, 36}, Ink::Gold);
  return 430;
}

// XMM-Newton: a ten-metre tube, three mirror modules at one end under the wings.
float xmmNewton(Draft& d, Rng&) {
  d.rect({40, 0}, {560, 70}, Ink::Body);
  for (const float y : {-60.0f, 0.0f, 60.0f}) d.circle({-270, y}, 32, Ink::Metal);
  d.rect({-270, 0}, {90, 200}, Ink::Metal);
  d.panel({-270, -180}, {80, 160}, 2, 4);
  d.panel({-270, 180}, {80, 160}, 2, 4);
  d.rect({350, 0}, {60, 110}, Ink::Metal);
  return 400;
}

// Swift: the wide coded mask of its burst detector above two narrow telescopes and square wings.
float swift(Draft& d, Rng&) {
  d.panel({-270, 60}, {160, 160}, 4, 4);
  d.panel({270, 60}, {160, 160}, 4, 4);
  d.rect({0, 80}, {220, 160}, Ink::Body);
  d.shape({{-190, -20}, {190, -20}, {150, -140}, {-150, -140}}, Ink::Metal);
  for (int i = 0; i < 10; ++i) d.line({-150.0f + 30 * i, -140}, {-190.0f + 38 * i, -20}, 1.0f);
  d.rect({-60, -200}, {50, 120}, Ink::Body), d.rect({60, -200}, {50, 120}, Ink::Body);
  return 350;
}

// GALEX: a short ultraviolet telescope on a hexagonal bus with one flat panel.
float galex(Draft& d, Rng&) {
  d.panel({0, 200}, {360, 60}, 8, 1);
  d.polygon({0, 90}, 120, 6, Ink::Body);
  d.polygon({0, -50}, 90, 8, Ink::Metal, kPi / 8);
  d.ellipse({0, -130}, 80, 18, Ink::Dish);
  return 190;
}

// IRAS: a tube under a sunshade cut at a slant, a cooled telescope, a panel behind.
float iras(Draft& d, Rng&) {
  d.panel({0, 200}, {300, 70}, 6, 2);
  d.rect({0, 40}, {200, 260}, Ink::Body);
  d.shape({{-100, -90}, {100, -90}, {100, -250}, {-100, -150}}, Ink::Shield);
  d.rect({0, 160}, {160, 40}, Ink::Metal);
  return 160;
}

// COBE: a cone of sunshade round its instruments, three panels spread like petals below.
float cobe(Draft& d, Rng&) {
  for (int i = 0; i < 3; ++i) d.panel({-240.0f + 240 * i, 190}, {170, 60}, 4, 1, (i - 1) * 0.2f);
  d.shape({{-200, -200}, {200, -200}, {80, 130}, {-80, 130}}, Ink::Shield);
  d.rect({0, 150}, {160, 60}, Ink::Body);
  d.ellipse({0, -200}, 200, 30, Ink::Metal);
  return 330;
}

// SOHO: a box of instruments staring at the Sun from a million miles away, two wings.
float soho(Draft& d, Rng&) {
  d.circle({-760, 0}, 420, Ink::Glow);
  d.rect({40, 0}, {160, 200}, Ink::Body);
  d.rect({200, 0}, {160, 160}, Ink::Metal);
  d.panel({200, -190}, {120, 220}, 3, 5);
  d.panel({200, 190}, {120, 220}, 3, 5);
  d.dishFace({310, 100}, 20, 50);
  return 330;
}

// SDO: a triangle of telescopes, two wings and two high-gain dishes on booms.
float sdo(Draft& d, Rng&) {
  d.shape({{-140, 0}, {140, 0}, {0, -230}}, Ink::Body);
  d.rect({0, 70}, {180, 140}, Ink::Metal);
  d.panel({-280, 60}, {220, 90}, 5, 2, 0.15f);
  d.panel({280, 60}, {220, 90}, 5, 2, -0.15f);
  for (int side = -1; side <= 1; side += 2) {
    d.line({side * 60.0f, 140}, {side * 150.0f, 250}, 2);
    d.dishFace({side * 160.0f, 255}, 36, 14);
  }
  return 400;
}

// Roman: a wide barrel with its hinged cover, a flat wall of solar panels as its sunshade.
float roman(Draft& d, Rng&) {
  d.panel({-210, 10}, {60, 360}, 1, 8);
  d.rect({20, 0}, {300, 260}, Ink::Body);
  d.shape({{-130, -130}, {170, -130}, {220, -230}, {-80, -200}}, Ink::Shield);
  d.rect({20, 170}, {220, 80}, Ink::Metal);
  return 250;
}

// INTEGRAL: a tall box of gamma-ray instruments on its service module, two wings.
float integral(Draft& d, Rng&) {
  d.panel({-260, 120}, {240, 80}, 6, 2);
  d.panel({260, 120}, {240, 80}, 6, 2);
  d.rect({0, 150}, {200, 130}, Ink::Metal);
  d.rect({0, -80}, {180, 330}, Ink::Body);
  d.rect({0, -260}, {180, 30}, Ink::Gold);
  return 380;
}

// ROSAT: an X-ray telescope tube with a wide single array of three panels at its side.
float rosat(Draft& d, Rng&) {
  d.rect({60, 60}, {440, 110}, Ink::Body);
  d.panel({-20, -120}, {420, 110}, 9, 2);
  d.line({-20, -65}, {-20, 5}, 3);
  d.rect({-190, 60}, {40, 140}, Ink::Metal);
  return 300;
}

// Spektr-RG: two X-ray telescopes side by side on their bus, the bigger of seven mirror barrels.
float spektrRg(Draft& d, Rng&) {
  d.panel({-300, 130}, {180, 90}, 4, 2);
  d.panel({300, 130}, {180, 90}, 4, 2);
  d.rect({0, 150}, {360, 110}, Ink::Metal);
  d.polygon({-70, -60}, 110, 7, Ink::Body);
  for (int i = 0; i < 7; ++i) d.circle(Vec2{-70, -60} + (i ? rotate({62, 0}, kTau * i / 6) : Vec2{}), 26, Ink::Metal);
  d.rect({120, -60}, {110, 200}, Ink::Body);
  return 390;
}

// Hinode: a long solar telescope on an octagonal body, two wings.
float hinode(Draft& d, Rng&) {
  d.rect({0, -60}, {120, 300}, Ink::Body);
  d.polygon({0, 140}, 120, 8, Ink::Metal, kPi / 8);
  d.panel({-240, 140}, {220, 70}, 5, 2);
  d.panel({240, 140}, {220, 70}, 5, 2);
  return 350;
}

// Einstein Observatory: a long six-sided body with the first imaging X-ray telescope inside.
float einstein(Draft& d, Rng&) {
  d.shape({{-380, -70}, {300, -70}, {360, 0}, {300, 70}, {-380, 70}}, Ink::Body);
  for (const float x : {-240.0f, -100.0f, 40.0f, 180.0f}) d.line({x, -70}, {x, 70}, 1.2f);
  d.panel({-160, -150}, {300, 60}, 7, 1);
  d.panel({-160, 150}, {300, 60}, 7, 1);
  return 380;
}

// Hipparcos: a squat drum with three flat panels spread round it, spinning as it mapped the sky.
float hipparcosCraft(Draft& d, Rng&) {
  for (int i = 0; i < 3; ++i) {
    const float a = -kPi * 0.5f + kTau * i / 3;
    d.panel(rotate({210, 0}, a), {230, 100}, 5, 2, a);
  }
  d.polygon({0, 0}, 110, 6, Ink::Body);
  d.circle({0, 0}, 50, Ink::Metal);
  d.rect({0, -20}, {40, 40}, Ink::Dish);
  return 330;
}

// Any other observatory: a tube, a bus and arrays arranged by seed.
float telescope(Draft& d, Rng& rng) {
  const float length = rng.range(240, 400), radius = rng.range(38, 68);
  const float aft = length * 0.5f;
  const int arrays = rng.below(4);
  if (arrays == 0) {
    d.panel({aft - 30, -radius - 95}, {50, 170}, 1, 6);
    d.panel({aft - 30, radius + 95}, {50, 170}, 1, 6);
  } else if (arrays == 1) {
    d.panel({0, -radius - 45}, {length * 0.9f, 60}, 8, 2);
  } else if (arrays == 2) {
    d.panel({aft + 30, -radius - 100}, {46, 170}, 1, 6, 0.4f);
    d.panel({aft + 30, radius + 100}, {46, 170}, 1, 6, -0.4f);
  }
  d.rect({-20, 0}, {length, radius * 2}, Ink::Body);
  for (float x = -aft + 50; x < aft - 40; x += rng.range(50, 90)) d.line({x - 20, -radius}, {x - 20, radius}, 1.2f);
  if (rng.chance(0.5f)) d.shape({{-aft - 60, -radius - 16}, {-aft - 20, -radius}, {-aft - 20, radius}, {-aft - 60, radius + 16}}, Ink::Shield);
  else d.rect({-aft - 24, 0}, {10, radius * 2 + 10}, Ink::Metal);
  d.rect({aft + 10, 0}, {70, radius * 2 + 30}, Ink::Metal);
  if (arrays == 3) d.ellipse({aft + 60, 0}, 20, radius * 2.6f, Ink::Panel);
  if (rng.chance(0.6f)) {
    d.line({aft, radius + 10}, {aft + 40, radius + 70}, 1.4f);
    d.dishFace({aft + 44, radius + 80}, 24, 9, 0.4f);
  }
  return aft + 90;
}

// ---- Probes ---------------------------------------------------------------------------------

void rtg(Draft& d, Vec2 at, float angle) {
  d.rect(at, {46, 18}, Ink::Metal, angle);
  for (int fin = -1; fin <= 1; ++fin) d.line(at + rotate({fin * 14.0f, -14}, angle), at + rotate({fin * 14.0f, 14}, angle), 1.2f);
}

float voyager(Draft& d, Rng&) {
  d.line({-20, -10}, {-400, 200}, 1.2f);
  d.rect({-400, 200}, {14, 14}, Ink::Metal);
  d.line({30, 10}, {260, 100}, 2.0f);
  rtg(d, {200, 77}, 0.37f);
  rtg(d, {250, 96}, 0.37f);
  d.line({-40, 10}, {-190, 60}, 2.0f);
  d.rect({-200, 62}, {44, 30}, Ink::Metal, -0.3f);
  d.rect({-235, 80}, {24, 18}, Ink::Metal, -0.3f);
  d.polygon({0, 10}, 62, 10, Ink::Body);
  d.dishFace({0, -110}, 160, 52);
  d.line({0, -110}, {0, -190}, 1.6f, Ink::Dish);
  d.rect({0, -196}, {12, 16}, Ink::Dish);
  return 410;
}

float cassini(Draft& d, Rng&) {
  d.line({40, -120}, {340, -190}, 1.2f);
  d.rect({340, -190}, {12, 12}, Ink::Metal);
  d.rect({0, -40}, {120, 190}, Ink::Body);
  d.polygon({0, 90}, 72, 12, Ink::Body);
  rtg(d, {-70, 150}, 0.9f);
  rtg(d, {70, 150}, -0.9f);
  rtg(d, {0, 175}, 0);
  d.ellipse({0, 150}, 34, 12, Ink::Metal);
  d.ellipse({118, -10}, 38, 38, Ink::Gold);
  d.dish({0, -175}, 120, -kPi * 0.5f, 0.28f);
  return 340;
}

float juno(Draft& d, Rng&) {
  for (int i = 0; i < 3; ++i) {
    const float a = -kPi * 0.5f + kTau * i / 3;
    const Vec2 dir = rotate({1, 0}, a);
    d.panel(dir * 215.0f, {310, 74}, 8, 2, a);
    if (i == 0) d.rect(dir * 385.0f, {26, 26}, Ink::Metal, a);
  }
  d.polygon({0, 0}, 70, 6, Ink::Body);
  d.dishFace({0, 0}, 54, 54);
  return 340;
}

float newHorizons(Draft& d, Rng&) {
  d.line({80, 30}, {220, 110}, 2.0f);
  rtg(d, {225, 112}, 0.52f);
  d.shape({{-130, 70}, {130, 70}, {0, -70}}, Ink::Body);
  d.rect({0, 40}, {120, 50}, Ink::Metal);
  d.dishFace({0, -100}, 120, 40);
  d.line({0, -100}, {0, -150}, 1.4f, Ink::Dish);
  return 250;
}

float pioneer(Draft& d, Rng&) {
  d.line({-30, 40}, {-260, 140}, 1.8f);
  rtg(d, {-255, 138}, -0.4f);
  d.line({30, 40}, {260, 140}, 1.8f);
  rtg(d, {255, 138}, 0.4f);
  d.line({0, 60}, {0, 250}, 1.0f);
  d.polygon({0, 40}, 56, 6, Ink::Body);
  d.dishFace({0, -70}, 170, 60);
  d.line({0, -70}, {0, -150}, 1.6f, Ink::Dish);
  return 280;
}

float lucy(Draft& d, Rng&) {
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 c{side * 245.0f, 0};
    d.line({side * 50.0f, 0}, c, 3);
    d.circle(c, 135, Ink::Panel);
    for (int i = 0; i < 10; ++i) d.line(c, c + rotate({135, 0}, kTau * i / 10), 1.0f, Ink::Panel);
  }
  d.rect({0, 0}, {100, 130}, Ink::Body);
  d.dishFace({0, -100}, 60, 22);
  return 385;
}

float viking(Draft& d, Rng&) {
  d.line({-420, 160}, {420, 160}, 1.2f);
  for (const Vec2 foot : {Vec2{-160, 150}, Vec2{160, 150}, Vec2{0, 154}}) {
    d.line({foot.x * 0.45f, 20}, foot, 3.0f);
    d.ellipse(foot + Vec2{0, 4}, 24, 6, Ink::Metal);
  }
  d.rect({0, 0}, {220, 70}, Ink::Body);
  d.rect({-60, -50}, {40, 30}, Ink::Metal);
  d.rect({-10, -50}, {40, 30}, Ink::Metal);
  d.line({60, -30}, {90, -130}, 2.0f);
  d.dishFace({96, -140}, 52, 18, 0.35f);
  d.line({-110, 10}, {-200, 90}, 2.0f);
  d.rect({-204, 96}, {18, 12}, Ink::Metal, 0.7f);
  return 250;
}

// A rough little world beside a probe that visited it, as a lumpy outline with craters.
void asteroid(Draft& d, Vec2 c, float rx, float ry, float angle, Rng& rng) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 28; ++i) {
    const float t = kTau * i / 28;
    const float wobble = 1.0f + rng.range(-0.08f, 0.08f);
    outline.push_back(c + rotate({std::cos(t) * rx * wobble, std::sin(t) * ry * wobble}, angle));
  }
  d.shape(outline, Ink::Metal);
  for (int i = 0; i < 6; ++i)
    d.ellipse(c + rotate({rng.range(-0.6f, 0.6f) * rx, rng.range(-0.5f, 0.5f) * ry}, angle), 10, 7, Ink::Shield);
}

// Galileo: the spun section under its half-opened umbrella antenna, RTG booms, and the
// atmospheric probe it carried to Jupiter.
float galileo(Draft& d, Rng&) {
  d.line({0, -40}, {-360, -150}, 1.2f);
  rtg(d, {150, 40}, 0.3f), rtg(d, {-150, 40}, -0.3f);
  d.line({60, 20}, {130, 34}, 2), d.line({-60, 20}, {-130, 34}, 2);
  d.polygon({0, 20}, 70, 10, Ink::Body);
  for (int i = 0; i < 9; ++i) {
    const float a = -kPi + kPi * (i + 0.5f) / 9;
    d.line({0, -80}, Vec2{0, -80} + rotate({i % 3 == 1 ? 90.0f : 170.0f, 0}, a), 2.0f, Ink::Dish);
  }
  d.shape({{-40, 100}, {40, 100}, {20, 150}, {-20, 150}}, Ink::Shield);
  d.shape({{-46, 190}, {46, 190}, {0, 150}}, Ink::Gold);
  return 380;
}

// MESSENGER: a box hiding behind its sunshade, two small panels, bound for Mercury.
float messenger(Draft& d, Rng&) {
  d.circle({-520, 0}, 180, Ink::Glow);
  d.shape({{-120, -170}, {-90, -190}, {-90, 190}, {-120, 170}}, Ink::Shield);
  d.rect({0, 0}, {160, 200}, Ink::Body);
  d.panel({0, -180}, {60, 120}, 1, 4, 0.3f);
  d.panel({0, 180}, {60, 120}, 1, 4, -0.3f);
  d.dishFace({110, 0}, 20, 50);
  return 200;
}

// Dawn: a small box on wings nearly twenty metres across, its ion engine glowing blue.
float dawn(Draft& d, Rng&) {
  d.panel({-250, 0}, {400, 60}, 10, 2);
  d.panel({250, 0}, {400, 60}, 10, 2);
  d.rect({0, 0}, {90, 90}, Ink::Body);
  d.dishFace({0, -80}, 40, 14);
  d.light({0, 75}, 30, hex(0x6a9aff) * 0.8f);
  return 450;
}

// Rosetta: long wings, a dish on its side, and the Philae lander on its way to the comet.
float rosetta(Draft& d, Rng& rng) {
  asteroid(d, {280, 170}, 110, 80, 0.4f, rng);
  asteroid(d, {180, 220}, 70, 55, -0.3f, rng);
  d.panel({-380, -120}, {300, 50}, 8, 2);
  d.panel({80, -120}, {300, 50}, 8, 2);
  d.rect({-150, -120}, {110, 110}, Ink::Body);
  d.dish({-150, -220}, 70, -kPi * 0.5f, 0.3f);
  d.rect({60, 80}, {40, 30}, Ink::Gold);
  for (int side = -1; side <= 1; ++side) d.line({60.0f + side * 14, 95}, {60.0f + side * 28, 118}, 2);
  return 430;
}

// Hayabusa: the first asteroid sample return, its sampling horn reaching down to Itokawa.
float hayabusa(Draft& d, Rng& rng) {
  asteroid(d, {80, 260}, 260, 90, 0.05f, rng);
  d.panel({-220, -140}, {220, 60}, 6, 2);
  d.panel({220, -140}, {220, 60}, 6, 2);
  d.rect({0, -140}, {120, 110}, Ink::Body);
  d.dishFace({0, -230}, 60, 20);
  d.rect({0, -40}, {14, 110}, Ink::Metal);
  return 330;
}

// Hayabusa2: flat-topped dishes and the impactor that blasted a crater in Ryugu.
float hayabusa2(Draft& d, Rng& rng) {
  asteroid(d, {0, 330}, 330, 130, 0, rng);
  d.panel({-210, -170}, {200, 56}, 5, 2);
  d.panel({210, -170}, {200, 56}, 5, 2);
  d.rect({0, -170}, {130, 120}, Ink::Body);
  d.rect({-30, -250}, {50, 12}, Ink::Dish), d.rect({40, -250}, {50, 12}, Ink::Dish);
  d.rect({0, -80}, {12, 60}, Ink::Metal);
  d.light({240, 140}, 40, palette::kAmber * 0.7f);
  d.circle({240, 60}, 16, Ink::Gold);
  return 310;
}

// OSIRIS-REx: its sampling arm pressed to the boulder field of Bennu.
float osirisRex(Draft& d, Rng& rng) {
  asteroid(d, {-60, 420}, 420, 230, 0.1f, rng);
  d.panel({-190, -150}, {160, 60}, 4, 2, -0.15f);
  d.panel({190, -150}, {160, 60}, 4, 2, 0.15f);
  d.rect({0, -150}, {130, 140}, Ink::Body);
  d.dishFace({0, -240}, 70, 24);
  d.line({40, -80}, {120, 40}, 3), d.line({120, 40}, {100, 150}, 3);
  d.circle({100, 160}, 16, Ink::Gold);
  return 260;
}

// Stardust: its tennis-racket collector held out into the dust of comet Wild 2.
float stardust(Draft& d, Rng& rng) {
  d.light({380, -120}, 160, hex(0x9ab8ff) * 0.25f);
  asteroid(d, {380, -120}, 60, 45, 0.3f, rng);
  d.panel({-260, 60}, {180, 50}, 5, 1);
  d.panel({40, 60}, {180, 50}, 5, 1);
  d.rect({-110, 60}, {110, 100}, Ink::Body);
  d.shape({{-50, 0}, {-20, -20}, {-20, 140}, {-50, 120}}, Ink::Shield);
  d.line({-110, 10}, {-110, -80}, 3);
  d.rect({-110, -150}, {60, 130}, Ink::Panel);
  return 360;
}

// BepiColombo: the stack of three craft cruising to Mercury, its long wing of cells first.
float bepiColombo(Draft& d, Rng&) {
  d.panel({-330, 0}, {330, 70}, 9, 2);
  d.rect({-110, 0}, {110, 120}, Ink::Body);
  d.rect({20, 0}, {150, 140}, Ink::Metal);
  d.panel({20, -110}, {120, 40}, 4, 1);
  d.polygon({150, 0}, 62, 8, Ink::Body);
  d.light({-180, 0}, 20, hex(0x6a9aff) * 0.6f);
  return 500;
}

// JUICE: ten panels in a cross, the largest array sent to the outer planets, a long boom.
float juice(Draft& d, Rng&) {
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.25f + kPi * 0.5f * i;
    d.panel(rotate({210, 0}, a), {270, 80}, 5, 2, a);
  }
  d.line({0, 0}, {0, 300}, 1.2f);
  d.rect({0, 0}, {120, 150}, Ink::Body);
  d.dishFace({0, 0}, 62, 62);
  return 360;
}

// Mariner 4: four cruciform panels with solar vanes at their tips, an oval dish, a tall mast.
float mariner4(Draft& d, Rng&) {
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * i;
    d.panel(rotate({180, 0}, a), {200, 70}, 4, 2, a);
    d.rect(rotate({300, 0}, a), {40, 20}, Ink::Gold, a);
  }
  d.polygon({0, 0}, 70, 8, Ink::Body, kPi / 8);
  d.dishFace({0, 0}, 60, 30);
  d.line({0, 0}, {70, -280}, 2);
  return 330;
}

// Mariner 10: two panels, a dish on its boom and a sunshade; the first to visit two planets.
float mariner10(Draft& d, Rng&) {
  d.circle({-260, -150}, 90, Ink::Shield);
  d.circle({300, 170}, 60, Ink::Metal);
  d.panel({-150, 60}, {160, 60}, 4, 2, 0.2f);
  d.panel({150, 0}, {160, 60}, 4, 2, 0.2f);
  d.polygon({0, 30}, 55, 8, Ink::Body);
  d.line({20, 0}, {60, -160}, 2);
  d.dishFace({64, -170}, 40, 40);
  return 330;
}

// Magellan: a big dish and square panels over the clouds of Venus, mapping it by radar.
float magellan(Draft& d, Rng&) {
  d.circle({0, 1200}, 950, Ink::Shield);
  d.dishFace({-40, -120}, 130, 80, -0.2f);
  d.rect({-40, 10}, {90, 120}, Ink::Body);
  d.panel({-200, 40}, {110, 110}, 3, 3);
  d.panel({120, 40}, {110, 110}, 3, 3);
  d.shape({{-60, 70}, {-20, 70}, {-10, 110}, {-70, 110}}, Ink::Metal);
  return 260;
}

// Akatsuki: a box with two wings and a flat antenna, circling Venus since its second try.
float akatsuki(Draft& d, Rng&) {
  d.circle({340, -10}, 200, Ink::Shield);
  d.panel({-330, 0}, {180, 70}, 4, 2);
  d.panel({-30, 0}, {180, 70}, 4, 2);
  d.rect({-180, 0}, {100, 110}, Ink::Body);
  d.rect({-180, -70}, {70, 14}, Ink::Dish);
  return 420;
}

// NEAR Shoemaker: four fixed panels about a fixed dish, settled on the asteroid Eros.
float nearShoemaker(Draft& d, Rng& rng) {
  asteroid(d, {60, 230}, 420, 110, -0.05f, rng);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * i;
    d.panel(Vec2{0, -60} + rotate({110, 0}, a), {110, 80}, 3, 2, a);
  }
  d.rect({0, -60}, {90, 90}, Ink::Body);
  d.dishFace({0, -60}, 50, 50);
  return 300;
}

// Ulysses: a box with its dish, an RTG and a long wire boom, high over the Sun's pole.
float ulysses(Draft& d, Rng&) {
  d.circle({0, 520}, 260, Ink::Glow);
  d.line({0, -40}, {-430, -60}, 1.2f);
  d.line({0, -40}, {0, -300}, 1.0f);
  rtg(d, {120, -40}, 0);
  d.line({60, -40}, {100, -40}, 2);
  d.rect({0, -40}, {110, 80}, Ink::Body);
  d.dishFace({0, -110}, 80, 26);
  return 430;
}

// ---- The outer planets, as the first probes passed them -----------------------------------

// A dashed path through the points.
void dashed(Draft& d, const std::vector<Vec2>& path) {
  for (std::size_t i = 0; i + 1 < path.size(); i += 2) d.line(path[i], path[i + 1], 1.6f, Ink::Shield);
}

// A giant planet in ink: a disc crossed by cloud bands at the given heights (fractions of r).
void giantPlanet(Draft& d, Vec2 c, float r, Ink ink, std::initializer_list<float> bands) {
  d.circle(c, r, ink);
  for (const float b : bands) {
    const float half = r * std::sqrt(1.0f - b * b);
    d.line(c + Vec2{-half, b * r}, c + Vec2{half, b * r}, 1.2f, Ink::Metal);
  }
}

// Saturn: the far half of the rings, the globe, then the near half across it.
void saturn(Draft& d, Vec2 c, float r, float tilt) {
  const auto half = [&](bool near) {
    std::vector<Vec2> band;
    const float from = near ? 0.0f : kPi;
    for (int i = 0; i <= 32; ++i) {
      const float t = from + kPi * i / 32;
      band.push_back(c + rotate({std::cos(t) * r * 2.2f, std::sin(t) * r * 0.55f}, tilt));
    }
    for (int i = 32; i >= 0; --i) {
      const float t = from + kPi * i / 32;
      band.push_back(c + rotate({std::cos(t) * r * 1.3f, std::sin(t) * r * 0.32f}, tilt));
    }
    return band;
  };
  d.shape(half(false), Ink::Shield);
  giantPlanet(d, c, r, Ink::Metal, {-0.55f, -0.2f, 0.45f});
  d.shape(half(true), Ink::Shield);
}

// Voyager 1 leaving Saturn, its course bent up out of the planets' plane by its pass of Titan.
float voyager1AtSaturn(Draft& d, Rng& rng) {
  saturn(d, {-250, 170}, 130, -0.25f);
  d.circle({-400, -170}, 26, Ink::Gold);
  dashed(d, {{-420, -100}, {-330, -120}, {-240, -150}, {-150, -185}, {-60, -215}, {20, -240}});
  Draft craft = d.offset({220, -40}, 0.6f);
  voyager(craft, rng);
  return 420;
}

// Voyager 2 at Neptune, the last of its four giant planets, Triton beyond it.
float voyager2AtNeptune(Draft& d, Rng& rng) {
  giantPlanet(d, {270, 230}, 230, Ink::Dish, {-0.6f, -0.35f, 0.1f});
  d.ellipse({200, 120}, 46, 22, Ink::Shield, -0.1f);
  d.circle({-330, 200}, 34, Ink::Metal);
  d.ellipse({-330, 222}, 26, 10, Ink::Gold);
  Draft craft = d.offset({-160, -110}, 0.6f);
  voyager(craft, rng);
  return 400;
}

// Pioneer 10, the first craft across the asteroid belt, at Jupiter and its Great Red Spot.
float pioneer10AtJupiter(Draft& d, Rng& rng) {
  giantPlanet(d, {-240, 60}, 250, Ink::Gold, {-0.7f, -0.45f, -0.2f, 0.05f, 0.3f, 0.6f});
  d.ellipse({-150, 160}, 60, 28, Ink::Shield);
  Draft craft = d.offset({270, -90}, 0.7f);
  pioneer(craft, rng);
  return 440;
}

// Pioneer 11, the first at Saturn, diving under the rings towards the planet.
float pioneer11AtSaturn(Draft& d, Rng& rng) {
  saturn(d, {250, -110}, 80, 0.3f);
  dashed(d, {{-120, 100}, {-40, 70}, {30, 40}, {90, 10}, {140, -20}, {180, -50}});
  Draft craft = d.offset({-230, 130}, 0.6f);
  pioneer(craft, rng);
  return 380;
}

// Any other probe: a bus, a dish, arrays or RTGs, a boom.
float probe(Draft& d, Rng& rng) {
  const float bus = rng.range(70, 110);
  const int arrays = rng.below(4);  // 0: RTG, 2: wings, 3: long wings, 1: cross
  if (arrays == 2 || arrays == 3) {
    const float span = arrays == 3 ? 300 : 200;
    d.truss({-bus * 0.5f, 0}, {-bus * 0.5f - 20, 0}, 12);
    d.panel({-bus * 0.5f - 20 - span * 0.5f, 0}, {span, 70}, arrays == 3 ? 10 : 6, 2);
    d.panel({bus * 0.5f + 20 + span * 0.5f, 0}, {span, 70}, arrays == 3 ? 10 : 6, 2);
  } else if (arrays == 1) {
    for (int i = 0; i < 4; ++i) {
      const float a = kPi * 0.25f + kPi * 0.5f * i;
      d.panel(rotate({bus + 80, 0}, a), {150, 60}, 5, 2, a);
    }
  } else {
    d.line({bus * 0.4f, bus * 0.4f}, {bus + 120, bus + 60}, 1.8f);
    rtg(d, {bus + 118, bus + 58}, 0.45f);
  }
  if (rng.chance(0.7f)) {
    d.line({-bus * 0.4f, bus * 0.4f}, {-bus - 220, bus + 110}, 1.1f);
    d.rect({-bus - 220, bus + 110}, {12, 12}, Ink::Metal);
  }
  if (rng.chance(0.5f)) d.polygon({0, 0}, bus * 0.62f, 8, Ink::Body, kPi / 8);
  else d.rect({0, 0}, {bus, bus * 1.1f}, Ink::Body);
  const float dish = rng.range(50, 120);
  d.dishFace({0, -bus * 0.55f - dish * 0.3f}, dish, dish * 0.36f);
  d.light({0, bus * 0.62f}, 10, palette::kAmber * 0.35f);
  return arrays >= 2 ? bus * 0.5f + 20 + (arrays == 3 ? 300.0f : 200.0f) : bus + 230;
}

// ---- Crewed craft ---------------------------------------------------------------------------

// Apollo command and service module, nose to the left, starting at x.
void csm(Draft& d, float x, bool damaged) {
  d.shape({{x + 270, -36}, {x + 270, 36}, {x + 360, 78}, {x + 360, -78}}, Ink::Metal);  // engine bell
  d.rect({x + 180, 0}, {180, 156}, Ink::Metal);
  for (float s : {x + 120.0f, x + 200.0f}) d.line({s, -78}, {s, 78}, 1.0f);
  d.rect({x + 130, -84}, {26, 12}, Ink::Body);
  d.rect({x + 130, 84}, {26, 12}, Ink::Body);
  d.line({x + 240, 78}, {x + 250, 130}, 1.6f);
  for (int i = 0; i < 4; ++i) d.dishFace({x + 238.0f + (i % 2) * 24, 136.0f + (i / 2) * 20}, 12, 9);
  if (damaged) d.shape({{x + 150, -78}, {x + 215, -78}, {x + 210, -40}, {x + 190, -52}, {x + 170, -30}, {x + 152, -46}}, Ink::Shield);
  d.shape({{x, -10}, {x, 10}, {x + 90, 78}, {x + 90, -78}}, Ink::Body);
  d.line({x, 0}, {x - 22, 0}, 3.0f);
}

// The lunar module: gold descent stage on four legs, angular ascent stage, facing right.
void lunarModule(Draft& d, Vec2 c) {
  for (int side = -1; side <= 1; side += 2) {
    d.line(c + Vec2{side * 55.0f, 40}, c + Vec2{side * 120.0f, 130}, 3);
    d.ellipse(c + Vec2{side * 122.0f, 134}, 22, 6, Ink::Metal);
  }
  d.line(c + Vec2{0, 50}, c + Vec2{0, 130}, 3);
  d.ellipse(c + Vec2{0, 134}, 22, 6, Ink::Metal);
  d.polygon(c + Vec2{0, 40}, 78, 8, Ink::Gold, kPi / 8);
  d.shape({c + Vec2{-70, -20}, c + Vec2{-50, -95}, c + Vec2{40, -110}, c + Vec2{80, -60}, c + Vec2{70, -10}}, Ink::Body);
  d.rect(c + Vec2{-10, -60}, {34, 30}, Ink::Metal);
  d.dishFace(c + Vec2{60, -130}, 16, 16);
  d.line(c + Vec2{40, -100}, c + Vec2{58, -122}, 1.4f);
}

float saturnFive(Draft& d, Rng&) {
  const float w = 80;
  d.line({-14, -290}, {0, -300}, 1);
  d.truss({0, -300}, {0, -245}, 10);
  d.shape({{0, -245}, {-22, -205}, {22, -205}}, Ink::Body);
  d.rect({0, -185}, {44, 40}, Ink::Metal);
  d.shape({{-22, -165}, {22, -165}, {30, -120}, {-30, -120}}, Ink::Body);
  d.rect({0, -80}, {60, 80}, Ink::Body);
  d.shape({{-30, -40}, {30, -40}, {w / 2, -10}, {-w / 2, -10}}, Ink::Metal);
  d.rect({0, 60}, {w, 140}, Ink::Body);
  d.rect({0, 140}, {w, 20}, Ink::Metal);
  d.rect({0, 215}, {w, 130}, Ink::Body);
  for (float y : {170.0f, 230.0f}) d.line({-w / 2, y}, {w / 2, y}, 1.0f);
  for (int side = -1; side <= 1; side += 2) d.shape({{side * w / 2, 240}, {side * (w / 2 + 28), 285}, {side * w / 2, 280}}, Ink::Metal);
  for (int e = -2; e <= 2; ++e) d.shape({{e * 15.0f - 6, 280}, {e * 15.0f + 6, 280}, {e * 15.0f + 9, 296}, {e * 15.0f - 9, 296}}, Ink::Metal);
  return 70;
}


// Orion and its service module with four wings, nose to the left, starting at x.
void orion(Draft& d, float x) {
  for (int side = -1; side <= 1; side += 2) {
    d.panel({x + 250, side * 140.0f}, {48, 190}, 1, 5, side * 0.55f);
    d.panel({x + 300, side * 120.0f}, {48, 150}, 1, 4, side * 0.85f);
  }
  d.shape({{x + 300, -30}, {x + 300, 30}, {x + 350, 50}, {x + 350, -50}}, Ink::Metal);
  d.rect({x + 235, 0}, {130, 150}, Ink::Metal);
  d.rect({x + 155, 0}, {30, 156}, Ink::Body);
  d.shape({{x, -16}, {x, 16}, {x + 140, 80}, {x + 140, -80}}, Ink::Body);
  d.line({x, 0}, {x - 20, 0}, 3);
}

float sls(Draft& d, Rng&) {
  d.truss({0, -300}, {0, -262}, 8);
  d.shape({{0, -262}, {-24, -222}, {24, -222}}, Ink::Body);
  d.rect({0, -200}, {48, 44}, Ink::Body);
  d.rect({0, -160}, {56, 36}, Ink::Metal);
  d.shape({{-28, -142}, {28, -142}, {42, -110}, {-42, -110}}, Ink::Metal);
  d.rect({0, 80}, {84, 380}, Ink::Gold);
  for (int side = -1; side <= 1; side += 2) {
    d.rect({side * 62.0f, 100}, {34, 330}, Ink::Body);
    d.shape({{side * 62.0f - 17, -65}, {side * 62.0f + 17, -65}, {side * 62.0f, -105}}, Ink::Body);
    d.shape({{side * 62.0f - 12, 265}, {side * 62.0f + 12, 265}, {side * 62.0f + 18, 290}, {side * 62.0f - 18, 290}}, Ink::Metal);
  }
  for (int e = -1; e <= 2; ++e) d.shape({{e * 18.0f - 15, 270}, {e * 18.0f - 3, 270}, {e * 18.0f, 288}, {e * 18.0f - 18, 288}}, Ink::Metal);
  return 80;
}

float artemisOrion(Draft& d, Rng&) {
  orion(d, -180);
  return 200;
}

// ---- Crewed missions to the Moon: each in the scene of what it did ---------------------------

// The ground up to a horizon of hills, heights given at evenly spaced points across.
void terrain(Draft& d, float y, std::initializer_list<float> hills) {
  std::vector<Vec2> ground;
  const float step = 1000.0f / static_cast<float>(hills.size() - 1);
  float x = -500;
  for (const float h : hills) ground.push_back({x, y - h}), x += step;
  ground.push_back({500, 340});
  ground.push_back({-500, 340});
  d.shape(ground, Ink::Metal);
}

// A crater on the ground ahead, foreshortened.
void crater(Draft& d, Vec2 c, float r) {
  d.ellipse(c, r, r * 0.24f, Ink::Shield);
  d.ellipse(c + Vec2{r * 0.08f, r * 0.03f}, r * 0.7f, r * 0.15f, Ink::Metal);
}

// A world seen whole or as a limb: the Earth in blue-grey ink, the Moon in grey with craters.
void earth(Draft& d, Vec2 c, float r) {
  d.circle(c, r, Ink::Dish);
  d.shape({c + Vec2{-0.3f, -0.6f} * r, c + Vec2{0.2f, -0.5f} * r, c + Vec2{0.1f, 0.1f} * r, c + Vec2{-0.4f, 0.2f} * r},
          Ink::Panel);
  d.ellipse(c + Vec2{0.35f, 0.35f} * r, r * 0.25f, r * 0.35f, Ink::Panel, 0.4f);
}
void moon(Draft& d, Vec2 c, float r, Rng& rng) {
  d.circle(c, r, Ink::Metal);
  for (int i = 0; i < 14; ++i) {
    const Vec2 at = c + rotate({rng.range(0.1f, 0.85f) * r, 0}, rng.range(0, kTau));
    d.ellipse(at, rng.range(0.03f, 0.09f) * r, rng.range(0.03f, 0.09f) * r, Ink::Shield);
  }
}

void flag(Draft& d, Vec2 foot) {
  d.line(foot, foot + Vec2{0, -120}, 2);
  d.rect(foot + Vec2{32, -100}, {60, 38}, Ink::Panel);
}

std::vector<Vec2> ellipsePath(Vec2 c, float rx, float ry, float from, float to, int steps) {
  std::vector<Vec2> path;
  for (int i = 0; i <= steps; ++i) {
    const float t = from + (to - from) * i / steps;
    path.push_back(c + Vec2{std::cos(t) * rx, std::sin(t) * ry});
  }
  return path;
}

// The Apollo surface rover, smaller than its own drawing, facing left.
void roverOnGround(Draft& d, Vec2 c) {
  for (const float x : {-70.0f, 70.0f}) d.wheel(c + Vec2{x, -20}, 20);
  d.rect(c + Vec2{0, -44}, {200, 12}, Ink::Body);
  d.shape({c + Vec2{-30, -50}, c + Vec2{0, -50}, c + Vec2{-10, -80}}, Ink::Metal);
  d.line(c + Vec2{60, -50}, c + Vec2{60, -130}, 1.6f);
  d.dishFace(c + Vec2{60, -138}, 26, 9, -0.15f);
}

float apolloEarthOrbit(Draft& d, int mission) {
  if (mission == 5) {  // the lander's first flight, uncrewed
    d.circle({-1060, 100}, 820, Ink::Dish);
    lunarModule(d, {130, -30});
    return 150;
  }
  if (mission == 7) {  // the crew's first Earth-orbit test
    d.circle({1000, -100}, 720, Ink::Dish);
    Draft o = d.offset({-120, 40});
    csm(o, -190, false);
    return 220;
  }
  // Apollo 9: the lander flown apart from the command module and docked again
  d.circle({700, 560}, 560, Ink::Dish);
  Draft high = d.offset({0, -150});
  csm(high, -450, false);
  Draft low = d.offset({0, -20});
  lunarModule(low, {-20, 60});
  return 440;
}

float apolloAtTheMoon(Draft& d, Rng& rng, int mission) {
  if (mission == 8) {
    // Earthrise over the lunar horizon, the first crew to orbit the Moon.
    moon(d, {0, 960}, 800, rng);
    earth(d, {230, 30}, 62);
    {
    Draft o = d.offset({-120, -190});
    csm(o, -190, false);
  }
    return 220;
  }
  if (mission == 10) {
    // The dress rehearsal: Snoopy swoops to 15 km over the landing site while the command module waits.
    moon(d, {0, 1000}, 820, rng);
    dashed(d, ellipsePath({60, 560}, 620, 700, -2.7f, -0.45f, 40));
    {
    Draft o = d.offset({-120, -220});
    csm(o, -280, false);
  }
    {
    Draft o = d.offset({0, 40});
    lunarModule(o, {260, 0});
  }
    return 400;
  }
  // Apollo 13: the lunar module as lifeboat, towing the crippled craft round the Moon and home.
  moon(d, {300, 40}, 150, rng);
  dashed(d, ellipsePath({180, 40}, 300, 200, -kPi, kPi, 48));
  {
    Draft o = d.offset({-60, -120});
    lunarModule(o, {-250, 0});
  }
  {
    Draft o = d.offset({-60, -110});
    csm(o, -170, true);
  }
  return 400;
}

float apolloOnTheMoon(Draft& d, int mission) {
  switch (mission) {
    case 11:  // Eagle on the flat Sea of Tranquility, the Earth over the horizon
      terrain(d, 200, {8, 10, 6, 4, 8, 12, 6, 4, 8});
      earth(d, {300, -210}, 48);
      {
    Draft o = d.offset({-120, 60});
    lunarModule(o, {0, 0});
  }
      flag(d, {150, 210});
      d.rect({260, 205}, {34, 18}, Ink::Gold);  // the seismometer
      crater(d, {320, 270}, 60);
      return 150;
    case 12:  // Intrepid beside Surveyor 3, which had landed in the same crater two years before
      terrain(d, 170, {20, 14, 10, 18, 24, 12, 8, 14, 20});
      crater(d, {-210, 250}, 190);
      d.line({-240, 230}, {-210, 180}, 2), d.line({-180, 230}, {-210, 180}, 2), d.line({-210, 240}, {-210, 180}, 2);
      d.rect({-210, 170}, {30, 26}, Ink::Gold);
      d.panel({-180, 140}, {40, 20}, 3, 1, -0.4f);
      {
    Draft o = d.offset({180, 30});
    lunarModule(o, {0, 0});
  }
      return 280;
    case 14:  // Antares at Fra Mauro, the crew's handcart beside it
      terrain(d, 190, {60, 90, 70, 30, 20, 40, 90, 120, 80});
      {
    Draft o = d.offset({-170, 50});
    lunarModule(o, {0, 0});
  }
      d.wheel({190, 214}, 16), d.wheel({250, 214}, 16);
      d.shape({{170, 170}, {270, 170}, {262, 200}, {178, 200}}, Ink::Body);
      d.line({170, 180}, {90, 150}, 2);
      crater(d, {40, 280}, 80);
      return 300;
    case 15:  // Falcon at Hadley: the first rover, Mount Hadley behind, the rille winding past
      terrain(d, 150, {40, 160, 260, 200, 90, 40, 60, 110, 70});
      d.shape({{-500, 250}, {-200, 220}, {40, 250}, {300, 230}, {500, 260}, {500, 290}, {300, 262}, {40, 282},
               {-200, 252}, {-500, 282}},
              Ink::Shield);
      {
    Draft o = d.offset({170, -30});
    lunarModule(o, {0, 0});
  }
      roverOnGround(d, {-200, 200});
      return 320;
    case 16:  // Orion in the Descartes highlands, with the far-ultraviolet camera in the lander's shade
      terrain(d, 180, {120, 150, 110, 60, 30, 50, 90, 60, 40});
      {
    Draft o = d.offset({-40, 40});
    lunarModule(o, {0, 0});
  }
      d.line({250, 220}, {230, 160}, 2), d.line({250, 220}, {280, 170}, 2);
      d.rect({250, 150}, {70, 26}, Ink::Gold, -0.5f);
      roverOnGround(d, {-330, 230});
      return 300;
    default:  // 17: Challenger in the valley of Taurus-Littrow, the split boulder at station 6
      terrain(d, 140, {260, 220, 120, 40, 20, 30, 140, 240, 280});
      {
    Draft o = d.offset({-260, 60});
    lunarModule(o, {0, 0});
  }
      d.shape({{40, 240}, {70, 140}, {170, 110}, {260, 150}, {280, 240}}, Ink::Metal);
      d.line({150, 112}, {170, 240}, 2.4f, Ink::Shield);
      roverOnGround(d, {360, 250});
      return 400;
  }
}

// Saturn V beside its launch tower (Apollo 4), or climbing on its flame (Apollo 6).
float saturnFiveScene(Draft& d, Rng& rng, bool onPad) {
  if (onPad) {
    d.truss({-150, -260}, {-150, 300}, 40);
    for (const float y : {-180.0f, -60.0f, 60.0f, 180.0f}) d.line({-130, y}, {-40, y}, 3);
    d.line({-440, 300}, {440, 300}, 1.4f);
    return saturnFive(d, rng);
  }
  d.light({0, 330}, 120, palette::kAmber * 0.9f);
  d.light({0, 310}, 40, hex(0xfff0d0) * 1.2f);
  Draft o = d.offset({0, -20});
  return saturnFive(o, rng);
}

float apollo(Draft& d, Rng& rng, int mission) {
  if (mission == 1) {
    d.truss({-230, 0}, {-120, 0}, 18);
    d.shape({{-290, -8}, {-290, 8}, {-230, 0}}, Ink::Metal);
    d.shape({{-120, -12}, {-120, 12}, {60, 130}, {60, -130}}, Ink::Body);
    d.rect({70, 0}, {22, 264}, Ink::Shield);
    return 300;
  }
  if (mission == 4 || mission == 6) return saturnFiveScene(d, rng, mission == 4);
  if (mission == 5 || mission == 7 || mission == 9) return apolloEarthOrbit(d, mission);
  if (mission == 8 || mission == 10 || mission == 13) return apolloAtTheMoon(d, rng, mission);
  return apolloOnTheMoon(d, mission);
}

float apollo1(Draft& d, Rng& r) { return apollo(d, r, 1); }
float apollo4(Draft& d, Rng& r) { return apollo(d, r, 4); }
float apollo5(Draft& d, Rng& r) { return apollo(d, r, 5); }
float apollo6(Draft& d, Rng& r) { return apollo(d, r, 6); }
float apollo7(Draft& d, Rng& r) { return apollo(d, r, 7); }
float apollo8(Draft& d, Rng& r) { return apollo(d, r, 8); }
float apollo9(Draft& d, Rng& r) { return apollo(d, r, 9); }
float apollo10(Draft& d, Rng& r) { return apollo(d, r, 10); }
float apollo11(Draft& d, Rng& r) { return apollo(d, r, 11); }
float apollo12(Draft& d, Rng& r) { return apollo(d, r, 12); }
float apollo13(Draft& d, Rng& r) { return apollo(d, r, 13); }
float apollo14(Draft& d, Rng& r) { return apollo(d, r, 14); }
float apollo15(Draft& d, Rng& r) { return apollo(d, r, 15); }
float apollo16(Draft& d, Rng& r) { return apollo(d, r, 16); }
float apollo17(Draft& d, Rng& r) { return apollo(d, r, 17); }

// Artemis I: Orion beyond the Moon's far side, the Earth a small disc beyond it.
float artemisBeyondTheMoon(Draft& d, Rng& rng) {
  moon(d, {280, 170}, 220, rng);
  earth(d, {400, -40}, 28);
  {
    Draft o = d.offset({-60, -40});
    orion(o, -260);
  }
  return 300;
}

// Artemis II: the crew's free return, looping once round the Moon and back to the Earth.
float artemisFreeReturn(Draft& d, Rng& rng) {
  earth(d, {-300, 40}, 110);
  moon(d, {300, 40}, 60, rng);
  std::vector<Vec2> loop;
  for (int i = 0; i <= 80; ++i) {
    const float t = kTau * i / 80;
    loop.push_back({std::sin(t) * 330, 40 + std::sin(2 * t) * 90});
  }
  dashed(d, loop);
  d.circle({std::sin(1.1f) * 330, 40 + std::sin(2.2f) * 90}, 9, Ink::Glow);
  return 410;
}

// Artemis III: the crew's test in low Earth orbit, Orion closing on the Starship landing craft to
// dock, the other landing craft, Blue Moon, further off.
float artemisDockingTest(Draft& d, Rng&) {
  earth(d, {0, 1130}, 880);
  d.rect({-150, 0}, {100, 380}, Ink::Body);
  d.shape({{-200, -190}, {-100, -190}, {-112, -240}, {-150, -275}, {-188, -240}}, Ink::Body);
  d.panel({-150, -90}, {100, 40}, 4, 1);
  for (int i = 0; i < 3; ++i) d.circle({-175.0f + i * 25, -150}, 6, Ink::Glow);
  for (int side = -1; side <= 1; side += 2) d.line({-150 + side * 45.0f, 185}, {-150 + side * 80.0f, 235}, 3);
  d.rect({-93, -110}, {14, 40}, Ink::Metal);
  {
    Draft o = d.offset({0, -110}, 0.8f);
    orion(o, -50);
  }
  d.rect({360, 70}, {36, 110}, Ink::Body);
  d.shape({{342, 15}, {378, 15}, {360, -20}}, Ink::Body);
  d.panel({360, 50}, {36, 30}, 1, 2);
  for (int side = -1; side <= 1; side += 2) d.line({360 + side * 16.0f, 125}, {360 + side * 34.0f, 150}, 2);
  return 420;
}

// Artemis IV: the first landing of the programme, near the south pole, the Earth low on the
// horizon, in long low-sun shadows.
float artemisSouthPole(Draft& d, Rng&) {
  earth(d, {-330, 120}, 46);
  terrain(d, 180, {40, 80, 60, 20, 30, 70, 140, 110, 60});
  crater(d, {-260, 260}, 170);
  d.shape({{236, 200}, {500, 230}, {500, 250}, {236, 214}}, Ink::Shield);  // the lander's shadow
  d.rect({200, -20}, {72, 400}, Ink::Body);
  d.shape({{164, -220}, {236, -220}, {200, -300}}, Ink::Body);
  for (int i = 0; i < 3; ++i) d.circle({200, -180.0f + i * 22}, 6, Ink::Glow);
  for (int side = -1; side <= 1; side += 2) d.line({200 + side * 36.0f, 160}, {200 + side * 70.0f, 205}, 3);
  return 300;
}

// Artemis V: the Blue Moon landing craft of the earlier plan, squat on its legs beside a fresh
// crater, the Earth overhead.
float artemisSecondLander(Draft& d, Rng&) {
  earth(d, {300, -200}, 70);
  terrain(d, 210, {30, 20, 60, 90, 40, 20, 30, 50, 30});
  crater(d, {260, 270}, 120);
  d.rect({-200, 40}, {150, 230}, Ink::Body);
  d.shape({{-275, -75}, {-125, -75}, {-160, -140}, {-240, -140}}, Ink::Metal);
  for (int side = -1; side <= 1; side += 2) {
    d.line({-200 + side * 75.0f, 120}, {-200 + side * 150.0f, 215}, 3);
    d.panel({-200 + side * 110.0f, 0}, {40, 160}, 1, 4);
  }
  return 220;
}

float iss(Draft& d, Rng&) {
  for (float x : {-330.0f, -255.0f, 255.0f, 330.0f})
    for (int side = -1; side <= 1; side += 2) d.panel({x, side * 120.0f}, {50, 200}, 2, 8);
  for (float x : {-120.0f, 120.0f}) d.rect({x, 80}, {60, 120}, Ink::Metal);
  d.truss({-370, 0}, {370, 0}, 22);
  d.rect({0, 60}, {56, 220}, Ink::Body);
  d.rect({0, 120}, {200, 50}, Ink::Body);
  d.rect({0, 0}, {70, 60}, Ink::Metal);
  d.panel({-90, 200}, {80, 30}, 4, 1);
  d.panel({90, 200}, {80, 30}, 4, 1);
  d.rect({0, 200}, {60, 40}, Ink::Body);
  return 370;
}

// ---- Rovers ---------------------------------------------------------------------------------

struct RoverStyle {
  int wheels = 6;
  float wheel = 34;
  float length = 360, height = 80;  // body
  float deck = 0;                   // solar deck span beyond the body
  bool rtg = false, arm = false, mast = true, wings = false, lid = false, dish = false;
};

float rover(Draft& d, Scene& scene, const RoverStyle& s) {
  const float groundY = 200, hub = groundY - s.wheel;
  d.line({-440, groundY}, {440, groundY}, 1.4f);
  Rng rng = scene.rng.fork(0x70c);
  for (int i = 0; i < 14; ++i) {
    const float x = rng.range(-430, 430), r = rng.range(3, 10);
    d.ellipse({x, groundY - r * 0.4f}, r * 1.4f, r * 0.7f, Ink::Metal);
  }
  const float bodyY = hub - s.wheel - s.height * 0.5f - 20;
  const float span = s.length * 0.5f;
  for (int i = 0; i < s.wheels / 2; ++i) {
    const float x = -span + (s.wheels > 2 ? s.length * i / (s.wheels / 2 - 1) : 0);
    d.line({x, hub}, {x * 0.6f, bodyY + s.height * 0.5f}, 3.0f);
    d.wheel({x, hub}, s.wheel);
  }
  if (s.rtg) d.rect({-span - 30, bodyY - 20}, {40, 100}, Ink::Metal, 0.6f);
  if (s.deck > 0) d.panel({0, bodyY - s.height * 0.5f - 8}, {s.length + s.deck, 14}, 12, 1);
  d.rect({0, bodyY}, {s.length, s.height}, Ink::Body);
  if (s.lid) {
    d.ellipse({-span * 0.2f, bodyY - s.height * 0.5f - 60}, 120, 28, Ink::Panel, -0.45f);
  }
  if (s.wings)
    for (int side = -1; side <= 1; side += 2) d.panel({side * (span * 0.6f), bodyY - s.height * 0.5f - 40}, {span * 0.9f, 30}, 5, 1, side * -0.5f);
  if (s.mast) {
    d.line({span * 0.6f, bodyY - s.height * 0.5f}, {span * 0.6f, bodyY - s.height * 0.5f - 130}, 4);
    d.rect({span * 0.6f + 8, bodyY - s.height * 0.5f - 142}, {54, 26}, Ink::Body);
    d.light({span * 0.6f + 30, bodyY - s.height * 0.5f - 142}, 3, palette::kAmber * 0.6f);
  }
  if (s.dish) {
    d.line({-span * 0.4f, bodyY - s.height * 0.5f}, {-span * 0.4f, bodyY - s.height * 0.5f - 70}, 2);
    d.dishFace({-span * 0.4f, bodyY - s.height * 0.5f - 80}, 40, 14, -0.2f);
  }
  if (s.arm) {
    const Vec2 shoulder{span, bodyY + 10}, elbow{span + 70, bodyY - 20}, wrist{span + 110, bodyY + 40};
    d.line(shoulder, elbow, 4);
    d.line(elbow, wrist, 4);
    d.rect(wrist + Vec2{6, 14}, {26, 30}, Ink::Metal);
  }
  return span + s.wheel + (s.arm ? 130 : 0);
}

const RoverStyle kSojourner{6, 30, 240, 50, 40, false, false, false, false, false, false};
const RoverStyle kMarsExplorer{6, 30, 300, 60, 280, false, true, true, false, false, true};
const RoverStyle kCuriosity{6, 38, 330, 90, 0, true, true, true, false, false, true};
const RoverStyle kLunokhod{8, 30, 320, 90, 0, false, false, false, false, true, true};
const RoverStyle kYutu{6, 28, 260, 70, 0, false, false, true, true, false, true};
const RoverStyle kPragyan{6, 26, 240, 60, 120, false, false, true, false, false, false};

// Class pictures and rovers without a scene of their own: the rover alone on open ground.
float marsRover(Draft& d, Rng&, Scene& scene) { return rover(d, scene, kCuriosity); }
float twinRover(Draft& d, Rng&, Scene& scene) { return rover(d, scene, kMarsExplorer); }
float moonRover(Draft& d, Rng&, Scene& scene) { return rover(d, scene, kLunokhod); }

// The same kit about a point `x` across, `scale` times as large, its wheels still on the ground line.
Draft standing(const Draft& d, float x, float scale) { return d.offset({x, 200 * (1 - scale)}, scale); }

// A rover of the given style standing at `x`, `scale` times its own drawing's size.
float roverAt(Draft& d, Scene& scene, const RoverStyle& style, float x, float scale) {
  Draft placed = standing(d, x, scale);
  return std::abs(x) + rover(placed, scene, style) * scale;
}

// A lander on four splayed legs: a box of `size`, feet on the ground line.
void landerOnLegs(Draft& d, Vec2 c, Vec2 size, Ink ink) {
  for (int side = -1; side <= 1; side += 2) {
    d.line(c + Vec2{side * size.x * 0.4f, size.y * 0.4f}, {c.x + side * size.x * 0.75f, 196}, 3);
    d.ellipse({c.x + side * size.x * 0.75f, 198}, 20, 5, Ink::Metal);
  }
  d.rect(c, size, ink);
}

// Sojourner, the first Mars rover, off the ramp of Mars Pathfinder: the lander's three petals open
// on the ground, its deflated airbags bunched at their edges, its camera on a mast.
float sojourner(Draft& d, Rng&, Scene& scene) {
  d.line({-440, 200}, {440, 200}, 1.4f);
  for (const float x : {-420.0f, -120.0f}) d.ellipse({x, 185}, 40, 18, Ink::Shield);
  d.shape({{-400, 200}, {-300, 150}, {-220, 150}, {-130, 200}}, Ink::Panel);
  d.shape({{-330, 150}, {-190, 150}, {-230, 95}, {-290, 95}}, Ink::Panel);
  d.shape({{-300, 150}, {-220, 150}, {-260, 110}}, Ink::Body);
  d.line({-260, 110}, {-260, -10}, 3);
  d.rect({-260, -25}, {50, 30}, Ink::Metal);
  d.line({-130, 198}, {-40, 200}, 3, Ink::Shield);
  return roverAt(d, scene, kSojourner, 150, 0.8f);
}

// Spirit on the plains of Gusev crater, the Columbia Hills it climbed rising behind it.
float spiritRover(Draft& d, Rng&, Scene& scene) {
  terrain(d, 200, {10, 30, 120, 250, 210, 120, 60, 20, 10});
  return roverAt(d, scene, kMarsExplorer, 120, 0.85f);
}

// Opportunity at the rim of Endurance crater on the flat plain of Meridiani.
float opportunity(Draft& d, Rng&, Scene& scene) {
  terrain(d, 120, {10, 10, 12, 10, 8, 10, 12, 10, 10});
  crater(d, {220, 260}, 300);
  return roverAt(d, scene, kMarsExplorer, -230, 0.75f);
}

// Curiosity in Gale crater, below the layered slopes of Mount Sharp.
float curiosity(Draft& d, Rng&, Scene& scene) {
  terrain(d, 200, {20, 60, 150, 280, 400, 430, 380, 240, 110});
  for (const float y : {-80.0f, -20.0f, 40.0f}) d.line({40, y}, {300, y + 10}, 1.0f);
  return roverAt(d, scene, kCuriosity, -40, 0.9f);
}

// Perseverance at the old river delta in Jezero crater, the Ingenuity helicopter flying above.
float perseverance(Draft& d, Rng&, Scene& scene) {
  terrain(d, 200, {20, 30, 40, 170, 180, 175, 170, 60, 30});
  const Vec2 heli{-250, -170};
  for (const float y : {-30.0f, -16.0f}) d.ellipse(heli + Vec2{0, y}, 120, 6, Ink::Metal);
  d.line(heli + Vec2{0, -34}, heli + Vec2{0, 10}, 2);
  d.rect(heli + Vec2{0, 22}, {40, 30}, Ink::Body);
  d.panel(heli + Vec2{0, -40}, {60, 10}, 3, 1);
  for (int side = -1; side <= 1; side += 2) d.line(heli + Vec2{side * 14.0f, 36}, heli + Vec2{side * 40.0f, 80}, 1.4f);
  return roverAt(d, scene, kCuriosity, 150, 0.8f);
}

float zhurong(Draft& d, Rng&, Scene& scene) {
  return rover(d, scene, {6, 32, 300, 70, 0, false, false, true, true, false, false});
}

// Lunokhod 1, the first rover on another world, rolled off the ramps of its Luna 17 lander.
float lunokhod1(Draft& d, Rng&, Scene& scene) {
  d.line({-440, 200}, {440, 200}, 1.4f);
  for (int i = 0; i < 4; ++i) d.circle({180.0f + 60 * i, 130}, 30, Ink::Metal);
  d.rect({270, 90}, {260, 24}, Ink::Body);
  for (int side = -1; side <= 1; side += 2) {
    d.line({270 + side * 130.0f, 100}, {270 + side * 130.0f, 196}, 3);
    d.shape({{270 + side * 130.0f, 80}, {270 + side * 130.0f, 100}, {270 + side * 230.0f, 200},
             {270 + side * 205.0f, 200}},
            Ink::Metal);
  }
  return roverAt(d, scene, kLunokhod, -230, 0.7f);
}

// Lunokhod 2 in the crater Le Monnier, the Earth above the hills of its rim.
float lunokhod2(Draft& d, Rng& rng, Scene& scene) {
  terrain(d, 200, {140, 110, 50, 20, 10, 20, 60, 130, 170});
  earth(d, {-120, -220}, 50);
  (void)rng;
  return roverAt(d, scene, kLunokhod, 100, 0.85f);
}

// Yutu beside the Chang'e 3 lander in Mare Imbrium, the Earth overhead.
float yutu(Draft& d, Rng&, Scene& scene) {
  d.line({-440, 200}, {440, 200}, 1.4f);
  earth(d, {340, -220}, 44);
  landerOnLegs(d, {-250, 60}, {180, 120}, Ink::Gold);
  for (int side = -1; side <= 1; side += 2) d.panel({-250 + side * 150.0f, 0}, {110, 40}, 4, 1, side * 0.2f);
  d.line({-250, 0}, {-250, -90}, 2);
  d.dishFace({-250, -100}, 30, 10);
  return roverAt(d, scene, kYutu, 180, 0.75f);
}

// Yutu-2 on the far side, on the floor of Von Kármán crater, the relay Queqiao high above it:
// the Earth never rises there.
float yutu2(Draft& d, Rng&, Scene& scene) {
  terrain(d, 200, {230, 160, 40, 10, 5, 10, 30, 150, 250});
  const Vec2 relay{260, -210};
  d.panel(relay + Vec2{-70, 0}, {70, 26}, 3, 1);
  d.panel(relay + Vec2{70, 0}, {70, 26}, 3, 1);
  d.rect(relay, {50, 50}, Ink::Body);
  d.dishFace(relay + Vec2{0, -50}, 70, 22);
  dashed(d, {{230, -180}, {200, -140}, {170, -100}, {140, -60}, {110, -20}, {80, 20}});
  return roverAt(d, scene, kYutu, -60, 0.8f);
}

// Pragyan down the ramp of the Vikram lander, near the Moon's south pole, in long shadows.
float pragyan(Draft& d, Rng&, Scene& scene) {
  d.line({-440, 200}, {440, 200}, 1.4f);
  d.shape({{-110, 200}, {440, 226}, {440, 240}, {-110, 210}}, Ink::Shield);
  landerOnLegs(d, {-210, 70}, {230, 150}, Ink::Gold);
  d.panel({-210, -20}, {200, 30}, 6, 1);
  d.line({-95, 120}, {40, 200}, 4, Ink::Metal);
  return roverAt(d, scene, kPragyan, 220, 0.75f);
}

float lunarRovingVehicle(Draft& d, Rng&, Scene& scene) {
  const float groundY = 200;
  d.line({-440, groundY}, {440, groundY}, 1.4f);
  for (const float x : {-200.0f, 200.0f}) {
    d.wheel({x, groundY - 48}, 48);
    d.shape({{x - 66, groundY - 70}, {x - 50, groundY - 108}, {x + 50, groundY - 108}, {x + 66, groundY - 70}}, Ink::Metal);
  }
  d.rect({0, groundY - 100}, {520, 22}, Ink::Body);
  for (const float x : {-60.0f, 40.0f}) {
    d.shape({{x - 40, groundY - 112}, {x + 30, groundY - 112}, {x + 30, groundY - 125}, {x - 30, groundY - 125}, {x - 40, groundY - 190}}, Ink::Metal);
  }
  d.line({180, groundY - 112}, {180, groundY - 300}, 2);
  d.dishFace({180, groundY - 320}, 70, 22, -0.15f);
  d.rect({240, groundY - 150}, {34, 26}, Ink::Body);
  d.line({230, groundY - 112}, {240, groundY - 138}, 2);
  (void)scene;
  return 270;
}

float hopper(Draft& d, Rng&, Scene& scene) {
  d.line({-440, 200}, {440, 200}, 1.4f);
  std::vector<Vec2> arc;
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40;
    arc.push_back({-300 + 300 * t, 190 - 300 * t * (1 - t) * 1.6f});
  }
  Mask path(scene.canvas.width(), scene.canvas.height());
  for (std::size_t i = 0; i + 1 < arc.size(); i += 2) path.line(d.at(arc[i]), d.at(arc[i + 1]), 1.5f * scene.unit);
  path.paint(scene.canvas, palette::kInkFaint);
  d.rect({0, -20}, {120, 100}, Ink::Body);
  d.circle({-30, -30}, 16, Ink::Dish);
  d.circle({30, -30}, 16, Ink::Dish);
  for (int side = -1; side <= 1; side += 2) d.line({side * 40.0f, 30}, {side * 70.0f, 90}, 3);
  return 310;
}

float minerva(Draft& d, Rng&, Scene& scene) {
  // A small drum-shaped hopper on a rubble-strewn asteroid.
  std::vector<Vec2> surface;
  for (int i = 0; i <= 60; ++i) {
    const float x = -480 + 960.0f * i / 60;
    surface.push_back({x, 170 + x * x * 0.0004f + 8 * scene.noise.at(x * 0.02f, 1.0f)});
  }
  surface.push_back({480, 330});
  surface.push_back({-480, 330});
  d.shape(surface, Ink::Metal);
  d.polygon({0, 0}, 110, 6, Ink::Body, kPi / 6);
  for (int face = 0; face < 3; ++face) d.panel({-60.0f + face * 60, 0}, {44, 150}, 1, 4);
  for (int i = 0; i < 6; ++i) {
    const Vec2 dir = rotate({1, 0}, kTau * i / 6 + kPi / 6);
    d.line(dir * 110.0f, dir * 140.0f, 2.5f);
  }
  d.circle({0, -60}, 12, Ink::Dish);
  return 150;
}

using RoverDrawing = float (*)(Draft&, Rng&, Scene&);

const std::map<std::string, Drawing, std::less<>> kDrawings = {
    {"hubble", hubble},       {"jwst", jwst},           {"chandra", chandra},
    {"planck", planck},       {"herschel", herschel},   {"parkersolarprobe", parker}, {"nicer", nicer},
    {"spitzer", spitzer},     {"kepler", kepler},       {"nustar", nustar},        {"wmap", wmap},
    {"voyager1", voyager1AtSaturn}, {"voyager2", voyager2AtNeptune}, {"voyagers", voyager}, {"cassini", cassini},
    {"juno", juno},           {"newhorizons", newHorizons}, {"pioneer10", pioneer10AtJupiter},
    {"pioneer11", pioneer11AtSaturn},
    {"euclid", euclid},       {"tess", tess},           {"fermi", fermi},          {"wise", wise},
    {"comptongro", compton},  {"xmmnewton", xmmNewton}, {"swift", swift},          {"galex", galex},
    {"iras", iras},           {"cobe", cobe},           {"soho", soho},            {"sdo", sdo},
    {"romanspacetelescope", roman}, {"integral", integral}, {"rosat", rosat},      {"spektrrg", spektrRg},
    {"hinode", hinode},       {"einsteinobservatory", einstein}, {"hipparcos", hipparcosCraft},
    {"galileo", galileo},     {"messenger", messenger}, {"dawn", dawn},            {"rosetta", rosetta},
    {"hayabusa", hayabusa},   {"hayabusa2", hayabusa2}, {"osirisrex", osirisRex},  {"stardust", stardust},
    {"bepicolombo", bepiColombo}, {"juice", juice},     {"mariner4", mariner4},    {"mariner10", mariner10},
    {"magellan", magellan},   {"akatsuki", akatsuki},   {"nearshoemaker", nearShoemaker}, {"ulysses", ulysses},
    {"lucy", lucy},           {"viking1", viking},      {"apollo1", apollo1},      {"apollo4", apollo4},
    {"apollo5", apollo5},     {"apollo6", apollo6},     {"apollo7", apollo7},      {"apollo8", apollo8},
    {"apollo9", apollo9},     {"apollo10", apollo10},   {"apollo11", apollo11},    {"apollo12", apollo12},
    {"apollo13", apollo13},   {"apollo14", apollo14},   {"apollo15", apollo15},    {"apollo16", apollo16},
    {"apollo17", apollo17},   {"artemis1", artemisBeyondTheMoon}, {"artemis2", artemisFreeReturn},
    {"artemis3", artemisDockingTest}, {"artemis4", artemisSouthPole}, {"artemis5", artemisSecondLander},
    {"artemis", sls}, {"iss", iss},
};

const std::map<std::string, RoverDrawing, std::less<>> kRovers = {
    {"sojourner", sojourner},  {"spirit", spiritRover}, {"opportunity", opportunity}, {"curiosity", curiosity},
    {"perseverance", perseverance}, {"zhurong", zhurong}, {"marsrovers", marsRover}, {"rovers", twinRover},
    {"lunokhod1", lunokhod1},  {"lunokhod2", lunokhod2}, {"moonrovers", moonRover},   {"apolllrv", lunarRovingVehicle},
    {"yutu", yutu},            {"yutu2", yutu2},        {"pragyan", pragyan},         {"lev1", hopper},
    {"minerva2", minerva},     {"asteroidrovers", minerva},
};

Drawing byProgramme(const std::string& sub) {
  if (sub == "Apollo Program") return apollo11;
  if (sub == "Artemis Program") return artemisOrion;
  if (sub == "Voyager Program") return voyager;
  if (sub == "Space Telescopes") return telescope;
  if (sub == "Space Stations") return iss;
  return probe;
}

}  // namespace

// Kepler's Supernova as an X-ray telescope sees it: a shell of hot gas, knotted and lopsided.
void keplersRemnant(Scene& scene, Vec2 at, float radius) {
  const Vec2 c = (at - scene.centre) * (2.0f / scene.canvas.height());
  const float r = radius * 2.0f / scene.canvas.height();
  addField(scene, [&](Vec2 q) {
    const Vec2 d = q - c;
    const float rho = d.length() / r;
    const float n = scene.noise.fbm(q.x * 6.0f, q.y * 6.0f, 5);
    const float shell = std::exp(-std::pow((rho - 0.9f - 0.08f * n) / 0.16f, 2.0f)) * (1.0f + 0.6f * std::max(0.0f, -d.y / r));
    const float inner = std::exp(-rho * rho * 2.0f) * 0.25f;
    return (hex(0xff5a4a) * (0.6f + n) + hex(0x4a9aff) * (0.6f - n) + hex(0x6aff8a) * 0.3f) * (0.35f * shell) +
           hex(0x9a6aff) * inner;
  });
}

void paintSpacecraft(Scene& scene) {
  draftingGround(scene);
  if (scene.is("kepler")) {
    // The telescope and the supernova named after the same astronomer, one behind the other.
    keplersRemnant(scene, scene.centre + Vec2{200, -40} * scene.unit, 200 * scene.unit);
    Draft draft(scene, {-200, 10}, 0.85f);
    Rng rng = scene.rng.fork(0xc4af7);
    kepler(draft, rng);
    dimensionLine(scene, -380, -20, 292);
    return;
  }
  Rng rng = scene.rng.fork(0xc4af7);
  Draft draft(scene);
  float halfWidth;
  if (const auto rover = kRovers.find(scene.subject.name); rover != kRovers.end()) {
    halfWidth = rover->second(draft, rng, scene);
  } else if (const auto drawing = kDrawings.find(scene.subject.name); drawing != kDrawings.end()) {
    halfWidth = drawing->second(draft, rng);
  } else if (scene.subject.subLabel.find("Rovers") != std::string::npos) {
    halfWidth = marsRover(draft, rng, scene);
  } else {
    // Craft built from the generic parts kit also stand and scale as their id says, so that two
    // of them do not share one layout.
    Rng place = scene.rng.fork(0x91ace);
    const float scale = place.range(0.7f, 1.05f);
    Draft placed(scene, {place.range(-150, 150), place.range(-80, 50)}, scale);
    halfWidth = byProgramme(scene.subject.subLabel)(placed, rng) * scale;
  }
  dimensionLine(scene, -halfWidth, halfWidth, 292);
}

}  // namespace imagery
