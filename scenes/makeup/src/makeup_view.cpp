// The makeup studio's layout: everything the screen shows is built here, once per instance, on the
// default face. Creation reads `Girl_No` and `MUSIC` but no makeup global: every visit and every
// restart opens on the same face whatever an earlier visit chose.
#include "scenes/makeup/makeup_view.h"

#include <memory>
#include <string>

#include "scenes/common/asset_name.h"
#include "scenes/common/chosen_girl.h"

namespace {

// Where a sprite's centre goes: a design-grid point, or the screen centre (the full-screen art).
constexpr float kCentre = -1;

struct sprite_row {
  engine::Sprite* makeup_view::*member;
  const char* image;  // "makeupchar%d.png" is numbered by the chosen girl
  float x, y;         // grid point, or kCentre twice
  bool button;        // button scale (uniform) rather than grid scale
  bool hidden;
};

// In the order they are added, which is their drawing order within z-order 0: the face is stacked
// from the eye shadow up to the earrings, so this order, not the members', decides what covers what.
const sprite_row kSprites[] = {
    {&makeup_view::bg_sprite, "makeupbg.png", kCentre, kCentre, false, false},
    {&makeup_view::girl_sprite, "makeupchar%d.png", kCentre, kCentre, false, false},
    {&makeup_view::eyeshadow_layer, "useeyeshadow1.png", 512, 426, false, true},
    {&makeup_view::whiteeyes_layer, "white_eyes.png", 511, 385, false, false},
    {&makeup_view::iball_layer, "makeup_iball.png", 513, 416, false, false},
    {&makeup_view::makara_layer, "usemakara1.png", 512, 425, false, true},
    {&makeup_view::eyeliner_layer, "useeyeline1.png", 512, 415, false, false},
    {&makeup_view::eyebrow_layer, "makeup_eyebrow.png", 512, 457, false, false},
    {&makeup_view::blusher_layer, "useblusher1.png", 513, 322, false, true},
    {&makeup_view::lipsback_layer, "lipsback.png", 512, 284, false, false},
    {&makeup_view::lips_layer, "uselips1.png", 512, 284, false, false},
    {&makeup_view::hair_layer, "usehair1.png", 512, 384, false, false},
    {&makeup_view::earing_layer, "useearing1.png", 515, 301, false, true},
    {&makeup_view::next_btn, "next.png", 966, 51, true, false},
    {&makeup_view::setting_btn, "makeupset.png", 115, 54, true, false},
};

struct button_row {
  engine::MenuItemImage* makeup_view::*item;
  engine::Menu* makeup_view::*menu;
  const char* image;
  void (makeup_view::*handler)();
  float x, y;  // the menu's grid point
};

// The tool panel: the eye shadow just above the toggle, two columns of four above it.
const button_row kButtons[] = {
    {&makeup_view::eyeshadow_item, &makeup_view::eyeshadow_menu, "eyeshadowbtn.png",
     &makeup_view::eyeshadow_method, 115, 160},
    {&makeup_view::eyeliner_item, &makeup_view::eyeliner_menu, "ilinerbtn.png", &makeup_view::eyeliner_method,
     56, 260},
    {&makeup_view::eyebrow_item, &makeup_view::eyebrow_menu, "eyebrowbtn.png", &makeup_view::eyebrow_method,
     56, 380},
    {&makeup_view::iball_item, &makeup_view::iball_menu, "iballbtn.png", &makeup_view::iball_method, 56, 490},
    {&makeup_view::makara_item, &makeup_view::makara_menu, "makarabtn.png", &makeup_view::makara_method, 56,
     600},
    {&makeup_view::hair_item, &makeup_view::hair_menu, "hairebtn.png", &makeup_view::hair_method, 176, 260},
    {&makeup_view::earing_item, &makeup_view::earing_menu, "earingbtn.png", &makeup_view::earing_method, 176,
     380},
    {&makeup_view::blusher_item, &makeup_view::blusher_menu, "blusherbtn.png", &makeup_view::blusher_method,
     176, 490},
    {&makeup_view::lips_item, &makeup_view::lips_menu, "lipstickbtn.png", &makeup_view::lips_method, 176,
     600},
};

}  // namespace

bool makeup_view::layout() {
  for (const sprite_row& row : kSprites) {
    const std::string image =
        row.member == &makeup_view::girl_sprite ? numbered(row.image, chosen_girl()) : row.image;
    const engine::Vec2 at = row.x == kCentre ? screen_centre() : grid_point(row.x, row.y);
    auto sprite = make_sprite(image, at, row.button ? fit::button : fit::grid);
    if (row.hidden) sprite->setVisible(false);
    this->*row.member = addChild(std::move(sprite), 0);
  }

  // Collapsed: the panel opens closed, and an item at scale 0 cannot be tapped.
  for (const button_row& row : kButtons) {
    auto item = engine::MenuItemImage::create(
        row.image, row.image, [this, handler = row.handler](engine::MenuItemImage&) { (this->*handler)(); });
    item->setScale(0, 0);
    this->*row.item = item.get();
    auto menu = engine::Menu::create(std::move(item));
    menu->setPosition(grid_point(row.x, row.y));
    this->*row.menu = addChild(std::move(menu), 5);
  }

  build_popout();
  return true;
}
