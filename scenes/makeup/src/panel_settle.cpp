// The tool-panel buttons' bounce.
#include "scenes/makeup/panel_settle.h"

#include "engine/node.h"

void panel_settle::apply(float progress) {
  // Read only as the bounce ends, so a panel closed meanwhile still collapses its button.
  if (progress >= 1 && *open_ == 0) target_->setScale(0);
}

std::unique_ptr<engine::Sequence> panel_bounce(float scale_w, float scale_h, const std::int32_t* panel_open) {
  // Overshoots each axis, then settles on their mean: 1.2 and 0.8 reach 1.32 by 0.88, then 1.0
  // both ways.
  return engine::Sequence::create(engine::ScaleTo::create(0.2f, scale_w * 1.1f, scale_h * 1.1f),
                                  engine::ScaleTo::create(0.2f, (scale_w + scale_h) / 2),
                                  panel_settle::create(panel_open));
}
