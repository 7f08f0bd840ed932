// Cubic Bezier helpers; see curves.h.
#include "art/curves.h"

#include <cmath>

namespace assets {

// Evaluates cubic Bezier curves and turns one into a closed outline of varying width, by stepping
// along the curve and offsetting each point along its normal; the caller then fills or strokes
// that path.
Vec Bezier::at(double t) const {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

Vec Bezier::tangent(double t) const {
  double u = 1 - t;
  return {3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x),
          3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y)};
}

Vec Bezier::normal(double t) const {
  Vec d = tangent(t);
  double len = std::hypot(d.x, d.y);
  // The tangent vanishes where control points coincide at an end; a fixed upward normal avoids
  // dividing by zero.
  if (len == 0) return {0, 1};
  return {-d.y / len, d.x / len};
}

void taperedPath(cairo_t* cr, const Bezier& b, double w0, double w1, double w2) {
  constexpr int kSteps = 24;
  auto width = [&](double t) {
    // A parabola through the three widths keeps the taper smooth.
    double a = w0, c = w2, m = w1;
    // Gives w0, w1 and w2 at t = 0, 0.5 and 1. Widths 2, 8, 0 give 0.75 + 6 + 0 = 6.75 at t =
    // 0.25.
    return a * (1 - t) * (1 - 2 * t) + 4 * m * t * (1 - t) + c * t * (2 * t - 1);
  };
  cairo_new_sub_path(cr);
  for (int i = 0; i <= kSteps; ++i) {
    double t = double(i) / kSteps;
    Vec p = b.at(t), n = b.normal(t);
    double h = width(t) / 2;
    cairo_line_to(cr, p.x + n.x * h, p.y + n.y * h);
  }
  // Returns along the other side, so the two edges form one loop.
  for (int i = kSteps; i >= 0; --i) {
    double t = double(i) / kSteps;
    Vec p = b.at(t), n = b.normal(t);
    double h = width(t) / 2;
    cairo_line_to(cr, p.x - n.x * h, p.y - n.y * h);
  }
  cairo_close_path(cr);
}

}  // namespace assets
