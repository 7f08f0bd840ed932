// Building, placing and animating the pop-out menu.
#include "scenes/common/popout_menu.h"

#include <memory>

#include "engine/action.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "scenes/common/design_grid.h"
#include "scenes/common/sound_switch.h"

namespace {

// Runs a menu of one toggle and three items that grow out of nothing and shrink back. The kItems
// table ties each picture and height to the members it belongs to, so one loop builds, places or
// animates all three. build() must come first, since the other methods follow the pointers it
// stores; place() may be called again later to move everything.
constexpr float kToggleY = 620;
constexpr sound_images kSoundImages{"sound.png", "mute.png"};

// The three items, top to bottom, in the order they are built.
struct item_row {
  const char* image;
  float y;
  float popout_places::*x;
  std::function<void()> popout_menu::handlers::*handler;
  engine::MenuItemImage* popout_menu::*item;
  engine::Menu* popout_menu::*menu;
};
const item_row kItems[] = {
    {"home.png", 500, &popout_places::home_x, &popout_menu::handlers::home, &popout_menu::home_item,
     &popout_menu::home_menu},
    {"refresh.png", 380, &popout_places::restart_x, &popout_menu::handlers::restart,
     &popout_menu::restart_item, &popout_menu::restart_menu},
    {"sound.png", 260, &popout_places::sound_x, &popout_menu::handlers::sound, &popout_menu::sound_item,
     &popout_menu::sound_menu},
};

}  // namespace

void popout_menu::build(engine::Node& layer, const design_grid& grid, const popout_places& at,
                        handlers on_tap) {
  auto menu_toggle = engine::Sprite::create("menu.png");
  grid.set_button_scale(*menu_toggle);
  toggle = layer.addChild(std::move(menu_toggle), 0);
  for (const item_row& row : kItems) {
    auto item = engine::MenuItemImage::create(
        row.image, row.image,
        [handler = std::move(on_tap.*row.handler)](engine::MenuItemImage&) { handler(); });
    // Scale 0 keeps the item invisible until menusetting() opens the menu.
    item->setScale(0, 0);
    // The raw pointer is taken before the next line moves ownership of the item into its menu.
    this->*row.item = item.get();
    this->*row.menu = layer.addChild(engine::Menu::create(std::move(item)), 5);
  }
  place(grid, at);
  // The sound may already be muted when this screen is made, so the table's picture is replaced by
  // the current one.
  sound_item->setNormalImage(engine::Sprite::create(sound_image_now(kSoundImages)));
}

void popout_menu::place(const design_grid& grid, const popout_places& at) {
  toggle->setPosition(grid.grid_point(at.toggle_x, kToggleY));
  for (const item_row& row : kItems) (this->*row.menu)->setPosition(grid.grid_point(at.*row.x, row.y));
}

bool popout_menu::toggle_hit(engine::Vec2 scene_point) const {
  return toggle->boundingBox().containsPoint(scene_point);
}

void popout_menu::menusetting(float button_scale) {
  toggle->runAction(engine::RotateBy::create(1.0f, 360));
  // With open at 0 and a button scale of 0.5, the items grow to 0.5 in 0.7 s while still turning
  // until 1 s; the next call shrinks them to 0.
  const float target = open == 1 ? 0.0f : button_scale;
  for (const item_row& row : kItems) {
    (this->*row.item)
        ->runAction(engine::Spawn::create(engine::ScaleTo::create(0.7f, target),
                                          engine::RotateBy::create(1.0f, 360)));
  }
  open = open == 1 ? 0 : 1;
}

void popout_menu::switch_sound(engine::AudioEngine& audio) {
  // The leading :: picks the free function; without it the name would find this member.
  sound_item->setNormalImage(engine::Sprite::create(::switch_sound(audio, kSoundImages)));
}
