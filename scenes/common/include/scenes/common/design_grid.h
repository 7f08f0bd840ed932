// The 1024 x 768 design grid every screen is laid out on, and its conversions to the visible size.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Node;
}

// A position is where a node's centre goes: the game never changes an anchor. Nodes that must be
// out of reach are parked at an enormous grid x (millions) rather than hidden, since a hidden node
// can still be hit by a bounding-box test.
struct design_grid {
  static constexpr float kWidth = 1024;
  static constexpr float kHeight = 768;

  engine::Size Winsize;  // the visible size in pixels, taken once at the screen's creation
  float scale_w = 0;     // Winsize.width / 1024
  float scale_h = 0;     // Winsize.height / 768

  void measure(engine::Size visible) {
    Winsize = visible;
    scale_w = Winsize.width / kWidth;
    scale_h = Winsize.height / kHeight;
  }
  // In single precision with the division first, so every screen converts the same way.
  engine::Vec2 grid_point(float x, float y) const {
    return {Winsize.width / kWidth * x, Winsize.height / kHeight * y};
  }
  engine::Vec2 screen_centre() const { return {Winsize.width / 2, Winsize.height / 2}; }
  // Buttons keep their proportions on any screen shape; backgrounds stretch with the grid scale.
  float button_scale() const { return (scale_w + scale_h) / 2; }
  void set_grid_scale(engine::Node& node) const;
  void set_button_scale(engine::Node& node) const;
};
