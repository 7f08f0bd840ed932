// Cubic Bezier helpers for shapes that follow a curve: lash rows, tapered brows and liner wings.
#pragma once

#include <cairo.h>

#include "art/canvas.h"

namespace assets {

struct Bezier {
  Vec p0, p1, p2, p3;
  Vec at(double t) const;
  Vec tangent(double t) const;  // not normalised
  Vec normal(double t) const;   // unit, to the left of the direction of travel
};

// A filled stroke along `b` whose width goes w0 -> w1 -> w2 (start, middle, end): brows, wings.
void taperedPath(cairo_t* cr, const Bezier& b, double w0, double w1, double w2);

}  // namespace assets
