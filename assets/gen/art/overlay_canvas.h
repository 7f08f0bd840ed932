// A canvas for an overlay: centred on the point where its scene places it and just big enough for
// what it shows.
#pragma once

#include <string_view>

#include "art/canvas.h"
#include "layout/placements.h"

namespace assets {

struct Box {
  double x0, y0, x1, y1;
};

// The grid placement of a file or family, from the layout tables; throws when unknown.
Vec placementOf(std::string_view pattern);
// A canvas centred on `at` that holds `content` (grid units), with a small margin, at `scale`
// pixels a point.
Canvas overlayCanvas(Vec at, Box content, int scale);
// `box` in a frame's local space, mapped to the frame's parent.
Box mapBox(const Frame& f, Box box);

}  // namespace assets
