// Inverting the grid conversion to the last bit.
#include "platform/grid_mapping.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {
// g such that k * g == target in float arithmetic, searched among the neighbours of target / k.
float invert(float k, float target) {
  if (!(k > 0)) return 0;
  float g = target / k;
  float best = g;
  float bestError = std::fabs(k * g - target);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 8 && bestError > 0; ++i) {
    g = std::nextafter(g, k * g < target ? kInf : -kInf);
    const float error = std::fabs(k * g - target);
    if (error < bestError) {
      best = g;
      bestError = error;
    }
  }
  return best;
}
}  // namespace

engine::Vec2 GridMapping::toGrid(engine::Vec2 scene) const {
  return {invert(visible_.width / 1024, scene.x), invert(visible_.height / 768, scene.y)};
}

}  // namespace platform
