// The dress-up studio's layout: every sprite it ever shows, the pop-out menu, and the makeup
// carried over from the makeup studio.
#include "scenes/dressup/dressup_view.h"

#include "app/globals.h"
#include "scenes/common/asset_name.h"
#include "scenes/common/chosen_girl.h"

struct dressup_view::sprite_row {
  engine::Sprite* dressup_view::*member;
  const char* image;
  bool centred;  // at the screen centre rather than at (x, y)
  float x, y;
  fit scale;
  int z;
  bool hidden;
};

// In drawing order within each z-order. The earrings sit above the hairstyle, the hairstyle above
// the face and the dress; the pop-out toggle follows these, built with its menu.
const dressup_view::sprite_row dressup_view::kSprites[] = {
    {&dressup_view::bg_sprite, "dressupbg.png", true, 0, 0, fit::grid, 0, false},
    {&dressup_view::girl_sprite, "dressupchar%d.png", true, 0, 0, fit::grid, 0, false},
    {&dressup_view::eyeshadow_layer, "dmshadow0.png", false, 225, 629, fit::grid, 0, false},
    {&dressup_view::whiteeyes_layer, "dreswhite_eyes.png", false, 512, 384, fit::grid, 0, false},
    {&dressup_view::iball_layer, "dmeyeball1.png", false, 224, 626, fit::grid, 0, false},
    {&dressup_view::makara_layer, "dmmakara0.png", false, 223, 628, fit::grid, 0, false},
    {&dressup_view::eyeliner_layer, "dmiliner1.png", false, 224.45f, 626.5f, fit::grid, 0, false},
    {&dressup_view::eyebrow_layer, "dmeyebrow1.png", false, 224, 636, fit::grid, 0, false},
    {&dressup_view::blusher_layer, "dmblusher0.png", false, 225, 603, fit::grid, 0, false},
    {&dressup_view::lipsback_layer, "dreslipsback.png", false, 226, 597, fit::grid, 0, false},
    {&dressup_view::lips_layer, "dmlips1.png", false, 227, 598, fit::grid, 0, false},
    {&dressup_view::earing_layer, "dmearing0.png", false, 226, 603, fit::grid, 2, false},
    {&dressup_view::drum_layer, "usedrum1.png", false, 689, 257, fit::grid, 0, false},
    {&dressup_view::shoes_layer, "useshoes1.png", false, 233, 64, fit::grid, 0, true},
    {&dressup_view::hair_layer, "usedreshair1.png", false, 229, 612.6f, fit::grid, 1, false},
    {&dressup_view::braclet_layer, "usebraclet1.png", false, 135, 407, fit::grid, 0, true},
    {&dressup_view::dress_layer, "usedress1.png", false, 245, 331, fit::grid, 0, false},
    {&dressup_view::next_btn, "next.png", false, 966, 51, fit::button, 0, false},
    {&dressup_view::dress_btn, "dressbtn.png", false, 75, 272, fit::button, 0, false},
    {&dressup_view::drum_btn, "dressdrumbtn.png", false, 75, 148, fit::button, 0, false},
    {&dressup_view::braclet_btn, "dressbresletbtn.png", false, 68, 404, fit::button, 0, false},
    {&dressup_view::hair_btn, "dresshairbtn.png", false, 68, 516, fit::button, 0, false},
    {&dressup_view::shoes_btn, "dressshoesbtn.png", false, 68, 624, fit::button, 0, false},
};

struct dressup_view::makeup_row {
  const std::int32_t* global;
  engine::Sprite* dressup_view::*layer;
  const char* images;  // variant N is the file numbered N
  std::int32_t last;   // values 1 to last name a variant
};

// The order in which the globals are read.
const dressup_view::makeup_row dressup_view::kMakeup[] = {
    {&eyebrow_flag, &dressup_view::eyebrow_layer, "dmeyebrow%d.png", 4},
    {&eyeshadow_flag, &dressup_view::eyeshadow_layer, "dmshadow%d.png", 5},
    {&iball_flag, &dressup_view::iball_layer, "dmeyeball%d.png", 10},
    {&eyeliner_flag, &dressup_view::eyeliner_layer, "dmiliner%d.png", 5},
    {&makara_flag, &dressup_view::makara_layer, "dmmakara%d.png", 6},
    {&lips_flag, &dressup_view::lips_layer, "dmlips%d.png", 12},
    {&earing_flag, &dressup_view::earing_layer, "dmearing%d.png", 10},
    {&blusher_flag, &dressup_view::blusher_layer, "dmblusher%d.png", 10},
};

bool dressup_view::layout() {
  build_sprites();
  build_popout();
  put_on_makeup();
  return true;
}

void dressup_view::build_sprites() {
  const std::int32_t girl = chosen_girl();
  for (const sprite_row& row : kSprites) {
    const std::string image =
        row.member == &dressup_view::girl_sprite ? numbered(row.image, girl) : row.image;
    auto sprite = make_sprite(image, row.centred ? screen_centre() : grid_point(row.x, row.y), row.scale);
    if (row.hidden) sprite->setVisible(false);
    this->*row.member = addChild(std::move(sprite), row.z);
  }
}

void dressup_view::put_on_makeup() {
  for (const makeup_row& row : kMakeup) {
    const std::int32_t n = *row.global;
    if (n >= 1 && n <= row.last) (this->*row.layer)->setTexture(numbered(row.images, n));
  }
}
