// Where the scenes place each overlay (grid points, the sprite's centre), as the game's layout
// fixes them. The generator draws every overlay so that it lands on the face from there; the tests
// composite the overlays from the same table to check that they do.
#pragma once

#include <string_view>

namespace assets::layout {

struct Placement {
  std::string_view pattern;  // a file name or a "%d" family
  double x, y;
};

// Makeup close-up (the face at scale 1).
inline constexpr Placement kMakeup[] = {
    {"makeupchar%d.png", 512, 384}, {"useeyeshadow%d.png", 512, 426}, {"white_eyes.png", 511, 385},
    {"makeup_iball.png", 513, 416}, {"useiball%d.png", 513, 416},     {"usemakara%d.png", 512, 425},
    {"useeyeline%d.png", 512, 415}, {"makeup_eyebrow.png", 512, 457}, {"useeyebrow%d.png", 512, 457},
    {"useblusher%d.png", 513, 322}, {"lipsback.png", 512, 284},       {"uselips%d.png", 512, 284},
    {"usehair%d.png", 512, 384},    {"useearing%d.png", 515, 301},
};

// Dress-up studio: the small face and the wardrobe on the full figure.
inline constexpr Placement kDressup[] = {
    {"dressupchar%d.png", 512, 384}, {"dmshadow%d.png", 225, 629},  {"dreswhite_eyes.png", 512, 384},
    {"dmeyeball%d.png", 224, 626},   {"dmmakara%d.png", 223, 628},  {"dmiliner%d.png", 224.45, 626.5},
    {"dmeyebrow%d.png", 224, 636},   {"dmblusher%d.png", 225, 603}, {"dreslipsback.png", 226, 597},
    {"dmlips%d.png", 227, 598},      {"dmearing%d.png", 226, 603},  {"usedreshair%d.png", 229, 612.6},
    {"usedress%d.png", 245, 331},    {"usedrum%d.png", 689, 257},   {"useshoes%d.png", 233, 64},
    {"usebraclet%d.png", 135, 407},
};

}  // namespace assets::layout
