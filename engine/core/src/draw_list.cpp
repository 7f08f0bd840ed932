// Culling at the moment a quad is added: nodes parked far off screen cost no draw.
#include "engine/draw_list.h"

#include <algorithm>

namespace engine {

bool DrawList::visible(const Quad& q) const {
  float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
  for (const Vec2& c : q.corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // Written so that NaN corners (a degenerate transform) are dropped too.
  return x1 >= 0 && y1 >= 0 && x0 <= screen_.width && y0 <= screen_.height && (x1 > x0 || y1 > y0);
}

}  // namespace engine
