// The bounce of a tool-panel button, and the zero-length step that ends it: a bounce that outlasts
// the panel's closing must not leave its button shown (and tappable) in a shut panel.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/action.h"

// Sets its node to scale 0 if the panel is shut when it runs, and does nothing otherwise.
class panel_settle final : public engine::IntervalAction {
 public:
  // `panel_open` (1 open, 0 shut) must outlive the action: it is the scene's flag, and the action
  // runs on one of the scene's own nodes.
  explicit panel_settle(const std::int32_t* panel_open) : IntervalAction(0), open_(panel_open) {}
  static std::unique_ptr<panel_settle> create(const std::int32_t* panel_open) {
    return std::make_unique<panel_settle>(panel_open);
  }

 private:
  void apply(float progress) override;
  const std::int32_t* open_;
};

// 0.2 s to scale X `scale_w` x 1.1 and Y `scale_h` x 1.1 (the bounce stretches with the screen's
// shape), 0.2 s back to the uniform button scale, then back to 0 if the panel was shut meanwhile.
std::unique_ptr<engine::Sequence> panel_bounce(float scale_w, float scale_h, const std::int32_t* panel_open);
