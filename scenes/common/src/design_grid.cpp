// Scaling nodes to the design grid.
#include "scenes/common/design_grid.h"

#include "engine/node.h"

void design_grid::set_grid_scale(engine::Node& node) const {
  node.setScale(scale_w, scale_h);
}

void design_grid::set_button_scale(engine::Node& node) const {
  node.setScale(button_scale());
}
