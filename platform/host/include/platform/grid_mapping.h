// Design-grid points (1024 x 768, y up) to scene pixels, exactly as the scenes convert theirs, and
// back again so that a recorded point replays to the very same float.
#pragma once

#include "engine/geometry.h"

namespace platform {

class GridMapping {
 public:
  explicit GridMapping(engine::Size visible) : visible_(visible) {}
  engine::Size visible() const { return visible_; }

  engine::Vec2 toScene(engine::Vec2 grid) const {
    return {visible_.width / 1024 * grid.x, visible_.height / 768 * grid.y};
  }
  // A grid point that toScene maps back to `scene` itself where one exists, else the nearest.
  engine::Vec2 toGrid(engine::Vec2 scene) const;
  // The nearest scene point that a grid point reaches: live input is snapped to it while recording,
  // so that the live run and its replay see identical coordinates.
  engine::Vec2 snap(engine::Vec2 scene) const { return toScene(toGrid(scene)); }

 private:
  engine::Size visible_;
};

}  // namespace platform
