// Overlay canvases sized from their placement and content.
#include "art/overlay_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assets {

Vec placementOf(std::string_view pattern) {
  // The match is exact, so a family is looked up by its pattern, such as "usedress%d.png"; the
  // makeup table wins over the dress-up one.
  for (const auto& p : layout::kMakeup)
    if (p.pattern == pattern) return {p.x, p.y};
  for (const auto& p : layout::kDressup)
    if (p.pattern == pattern) return {p.x, p.y};
  throw std::runtime_error("no placement for " + std::string(pattern));
}

Canvas overlayCanvas(Vec at, Box c, int scale) {
  constexpr double kMargin = 6;
  // The farther side sets both halves: content from 70 to 400 around x 230 gives max(160, 170) + 6
  // = 176, so 352 wide.
  double hw = std::max(at.x - c.x0, c.x1 - at.x) + kMargin;
  double hh = std::max(at.y - c.y0, c.y1 - at.y) + kMargin;
  return Canvas(2 * int(std::ceil(hw)), 2 * int(std::ceil(hh)), at, scale);
}

Box mapBox(const Frame& f, Box b) {
  // Mapping two opposite corners is enough only while the frame keeps the axes upright and
  // unflipped.
  Vec a = f.apply({b.x0, b.y0}), c = f.apply({b.x1, b.y1});
  return {a.x, a.y, c.x, c.y};
}

}  // namespace assets
