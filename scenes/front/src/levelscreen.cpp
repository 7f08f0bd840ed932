// The character selection's layout and touch handling.
#include "scenes/front/levelscreen.h"

#include "app/globals.h"
#include "engine/ad_bridge.h"
#include "engine/director.h"
#include "engine/log.h"
#include "scenes/common/asset_name.h"
#include "scenes/front/viewselected1.h"

namespace {

// Grid positions of character n and of her name plate, at index n - 1.
constexpr engine::Vec2 kCharAt[] = {{200, 351}, {522, 351}, {840, 351}};
constexpr engine::Vec2 kNameAt[] = {{170, 146}, {489, 146}, {809, 146}};

}  // namespace

void levelscreen::before_layout() {
  director().ads().showFullscreen("admob");
}

bool levelscreen::layout() {
  bg_sprite = add_background("levelscreen1bg.png");
  for (int n = 1; n <= 3; ++n) {
    const engine::Vec2 at = kCharAt[n - 1];
    char_sprite[n - 1] = add_sprite(numbered("char%d.png", n), grid_point(at.x, at.y), fit::grid, 2);
  }
  // A second pass, so that all three name plates are added after the girls: at the shared z-order
  // 2 later children draw on top, and a plate stays visible where it overlaps a figure.
  for (int n = 1; n <= 3; ++n) {
    const engine::Vec2 at = kNameAt[n - 1];
    name_sprite[n - 1] = add_sprite(numbered("name%d.png", n), grid_point(at.x, at.y), fit::grid, 2);
  }
  return true;
}

bool levelscreen::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  for (int n = 1; n <= 3; ++n) {
    // Needs layout() to have filled the array, as the pointer is used without a null check; for n
    // = 3 it is char_sprite[2].
    if (!char_sprite[n - 1]->boundingBox().containsPoint(touch.location())) continue;
    // Stored before go_to, so the choice is already in place whenever the next screen gets built.
    Girl_No = n;
    play_effect("button1.mp3");
    if (n == 1) engine::log("1 Select");
    go_to<viewselected1>();
  }
  return true;
}
