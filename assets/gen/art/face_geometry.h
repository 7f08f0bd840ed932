// Where the features of a face are, in face space: origin at the face centre, units of the makeup
// close-up's grid, y up, +x to the girl's left (the right of the screen). The close-up puts the
// origin at grid (512, 380) at scale 1 and the dress-up figure at (230, 590) at scale 0.5, which
// is what makes every overlay land on the face at the position its scene places it.
#pragma once

#include <cairo.h>

#include "art/canvas.h"
#include "art/curves.h"

namespace assets::face {

inline constexpr Frame kMakeupFrame{{512, 380}, 1.0};
inline constexpr Frame kDressupFrame{{230, 590}, 0.5};

inline constexpr double kEyeX = 68, kEyeY = 40;  // eye centres at (+-kEyeX, kEyeY)
inline constexpr double kBrowY = 86;             // brow line
inline constexpr Vec kMouth{0, -96};
inline constexpr Vec kCheek{100, -52};  // right cheek; the left mirrors it
inline constexpr Vec kEar{142, -47};    // right ear
inline constexpr double kFaceRx = 142, kFaceRy = 168;

// The lids of the right eye in eye space (origin at the eye centre, +x outwards, away from the
// nose); the left eye is drawn mirrored.
inline constexpr Bezier kUpperLid{{-38, -2}, {-32, 34}, {34, 38}, {40, 6}};
inline constexpr Bezier kLowerLid{{40, 6}, {36, -22}, {-30, -26}, {-38, -2}};

// The face outline: round cheeks, a soft chin.
void facePath(cairo_t* cr);
// The opening of one eye in eye space, between the two lids.
void eyeOpeningPath(cairo_t* cr);
// Runs `draw` twice, once in each eye's space (the left eye mirrored).
template <class F>
void forEachEye(cairo_t* cr, F&& draw) {
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, side * kEyeX, kEyeY);
    cairo_scale(cr, side, 1);
    draw(side);
    cairo_restore(cr);
  }
}
// As forEachEye, around the two ears and the two cheeks.
template <class F>
void forEachSide(cairo_t* cr, Vec at, F&& draw) {
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, side * at.x, at.y);
    cairo_scale(cr, side, 1);
    draw(side);
    cairo_restore(cr);
  }
}

}  // namespace assets::face
