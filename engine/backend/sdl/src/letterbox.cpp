// Fitting the visible size into the output.
#include "engine/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// Scales by the tighter axis and centres the remainder: 320x180 in 1000x600 gives scale 3.125,
// offsetX 0 and offsetY floor(18.75) = 18.
Letterbox Letterbox::fit(Size visible, int outputWidth, int outputHeight) {
  Letterbox box;
  box.visible = visible;
  // Negated comparisons also catch NaN sizes; the box then returns with only visible filled in.
  if (!(visible.width > 0) || !(visible.height > 0) || outputWidth <= 0 || outputHeight <= 0) return box;
  box.scale = std::min(outputWidth / visible.width, outputHeight / visible.height);
  // Whole-pixel offsets keep the picture's edges crisp.
  box.offsetX = std::floor((outputWidth - visible.width * box.scale) / 2);
  box.offsetY = std::floor((outputHeight - visible.height * box.scale) / 2);
  return box;
}

void Letterbox::area(int& x, int& y, int& w, int& h) const {
  x = static_cast<int>(offsetX);
  y = static_cast<int>(offsetY);
  // Rounded up so that a partly covered last column or row stays inside: 562.5 becomes 563.
  w = static_cast<int>(std::ceil(visible.width * scale));
  h = static_cast<int>(std::ceil(visible.height * scale));
}

}  // namespace engine::sdl
