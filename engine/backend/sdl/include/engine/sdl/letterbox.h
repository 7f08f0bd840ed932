// Where the visible size sits inside an output of any size: scaled to fit, centred, aspect kept, the
// rest black bars. Shared by drawing (scene -> output) and input (output -> scene) so both agree.
#pragma once

#include <SDL.h>

#include "engine/geometry.h"

namespace engine::sdl {

struct Letterbox {
  Size visible;       // scene pixels
  float scale = 1;    // output pixels per scene pixel
  float offsetX = 0;  // output pixels left of the picture
  float offsetY = 0;  // output pixels above the picture

  bool operator==(const Letterbox&) const = default;

  // An output as large as the visible size gives scale 1 and no offset, so shots are pixel exact.
  static Letterbox fit(Size visible, int outputWidth, int outputHeight);

  // Scene (y up) -> output pixels (y down).
  Vec2 toOutput(Vec2 scene) const {
    return {offsetX + scene.x * scale, offsetY + (visible.height - scene.y) * scale};
  }
  // Output pixels (y down) -> scene (y up); points on the bars map outside the visible rectangle.
  Vec2 toScene(Vec2 output) const {
    return {(output.x - offsetX) / scale, visible.height - (output.y - offsetY) / scale};
  }
  // The picture's area in output pixels: x, y, w, h, rounded outwards to whole pixels.
  void area(int& x, int& y, int& w, int& h) const;
  // Pictures drawn for `pictureSize`: sampled nearest where they are shown pixel for pixel (crisp,
  // and cheaper to fill), linearly at any other size.
  SDL_ScaleMode scaleModeFor(Size pictureSize) const {
    return visible == pictureSize && scale == 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  }
};

}  // namespace engine::sdl
