// Paths of the face outline and the eye opening.
#include "art/face_geometry.h"

namespace assets::face {

// Builds closed outlines from Bezier curves and leaves filling, stroking or clipping to the
// caller. Both functions append to the current path without clearing it.
void facePath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, kFaceRy);
  cairo_curve_to(cr, 95, kFaceRy, kFaceRx, 115, kFaceRx, 10);
  cairo_curve_to(cr, kFaceRx, -100, 92, -kFaceRy, 0, -kFaceRy);
  cairo_curve_to(cr, -92, -kFaceRy, -kFaceRx, -100, -kFaceRx, 10);
  cairo_curve_to(cr, -kFaceRx, 115, -95, kFaceRy, 0, kFaceRy);
  cairo_close_path(cr);
}

void eyeOpeningPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, kUpperLid.p0.x, kUpperLid.p0.y);
  cairo_curve_to(cr, kUpperLid.p1.x, kUpperLid.p1.y, kUpperLid.p2.x, kUpperLid.p2.y, kUpperLid.p3.x,
                 kUpperLid.p3.y);
  // The lower lid begins where the upper one ends, at (40, 6), so its p0 is not needed.
  cairo_curve_to(cr, kLowerLid.p1.x, kLowerLid.p1.y, kLowerLid.p2.x, kLowerLid.p2.y, kLowerLid.p3.x,
                 kLowerLid.p3.y);
  cairo_close_path(cr);
}

}  // namespace assets::face
