// The pop-out menu of the activity scenes: the "menu.png" toggle at the right edge and the home,
// restart and sound items it opens and closes. A scene holds one and binds it to its handlers.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/geometry.h"

namespace engine {
class AudioEngine;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine
struct design_grid;

// Grid x of each node (their y is fixed); the drum stage parks them off screen at creation.
struct popout_places {
  float toggle_x;
  float home_x;
  float restart_x;
  float sound_x;
};

// What differs between the scenes that have the menu.
struct popout_spec {
  popout_places places;
  const char* home_sfx;     // played after home_method asks for the home screen; null: none
  const char* refresh_sfx;  // played after refresh_method asks for the new instance; null: none
};

class popout_menu {
 public:
  struct handlers {
    std::function<void()> home, restart, sound;
  };

  // Adds to `layer` (which owns them): the toggle at button scale, z-order 0; then the home,
  // restart and sound items, collapsed, each alone in a menu at z-order 5; then matches the sound
  // item to `MUSIC` (with its log line). The handlers must not outlive `layer`.
  void build(engine::Node& layer, const design_grid& grid, const popout_places& at, handlers on_tap);
  // Moves the toggle and the three menus to these grid x positions.
  void place(const design_grid& grid, const popout_places& at);
  bool toggle_hit(engine::Vec2 scene_point) const;
  // Spins the toggle a full turn and grows the items to `button_scale` or shrinks them to 0. Nothing
  // waits for a running animation: `open` flips on every call and the newest actions win.
  void menusetting(float button_scale);
  // The sound switch, shown on the sound item.
  void switch_sound(engine::AudioEngine& audio);

  // Non-owning; the layer's scene graph owns them.
  engine::Sprite* toggle = nullptr;
  engine::MenuItemImage* home_item = nullptr;
  engine::Menu* home_menu = nullptr;
  engine::MenuItemImage* restart_item = nullptr;
  engine::Menu* restart_menu = nullptr;
  engine::MenuItemImage* sound_item = nullptr;
  engine::Menu* sound_menu = nullptr;
  std::int32_t open = 0;  // 0: closed, items at scale 0; 1: open, items at button scale
};
