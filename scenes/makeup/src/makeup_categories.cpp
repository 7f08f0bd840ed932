// The nine makeup categories and their sparkles: one handler and one builder, driven by the tables
// below; the named handlers and builders are their rows.
#include <cstdint>
#include <memory>

#include "app/globals.h"
#include "engine/particle_system.h"
#include "scenes/common/asset_name.h"
#include "scenes/makeup/makeup_view.h"
#include "scenes/makeup/panel_settle.h"

// Where a category's cycle starts, which decides the variant a count shows.
enum class cycle_start {
  variant_1,  // creation shows variant 1, so count c shows c + 1 and the wrap tap (N) shows 1
  hidden,     // built hidden with variant 1: count 1 shows the layer, count c shows variant c
  neutral,    // creation shows an image outside the cycle: count c shows variant c
};

struct makeup_view::category {
  engine::Sprite* makeup_view::*layer;
  engine::MenuItemImage* makeup_view::*item;
  std::int32_t makeup_view::*count;
  bool makeup_view::*intro_played;  // null: no introduction
  std::int32_t variants;            // N
  const char* image;                // a format numbered by the variant shown
  cycle_start start;
  std::int32_t* global;  // takes the number of the variant shown; null: not carried over (hair)
  const char* intro;
  const char* change_sound;
  void (makeup_view::*sparkles[2])();  // left before right; the second may be null
};

struct makeup_view::sparkle {
  const char* plist;
  float x, y;  // grid point
};

namespace {

using mv = makeup_view;

// One row per category, indexed by category_row below. The globals take the number of
// the variant shown, so eyeliner and lipstick write c + 1 (and 1 on the wrap tap); hair writes none.
// clang-format off
const mv::category kCategories[] = {
    {&mv::eyebrow_layer, &mv::eyebrow_item, &mv::eyebrow_count, &mv::eyebrow_intro_played, 4,
     "useeyebrow%d.png", cycle_start::neutral, &eyebrow_flag, "EyeBrow.mp3", "eyebrow.mp3",
     {&mv::eyebrowparticle, &mv::eyebrowparticle2}},
    // Its introduction and its change sound are the same file, started twice on the first tap.
    {&mv::eyeshadow_layer, &mv::eyeshadow_item, &mv::eyeshadow_count, &mv::eyeshadow_intro_played, 5,
     "useeyeshadow%d.png", cycle_start::hidden, &eyeshadow_flag, "Eyeshadow.mp3", "Eyeshadow.mp3",
     {&mv::eyeshadowparticle, &mv::eyeshadowparticle2}},
    {&mv::iball_layer, &mv::iball_item, &mv::iball_count, &mv::iball_intro_played, 10,
     "useiball%d.png", cycle_start::neutral, &iball_flag, "iball.mp3", "iball1.mp3",
     {&mv::iballparticle, &mv::iballparticle2}},
    {&mv::eyeliner_layer, &mv::eyeliner_item, &mv::eyeliner_count, &mv::eyeliner_intro_played, 5,
     "useeyeline%d.png", cycle_start::variant_1, &eyeliner_flag, "Eyeliner.mp3", "iliner.mp3",
     {&mv::eyelinerparticle, &mv::eyelinerparticle2}},
    {&mv::makara_layer, &mv::makara_item, &mv::makara_count, nullptr, 6,
     "usemakara%d.png", cycle_start::hidden, &makara_flag, nullptr, "Button.mp3",
     {&mv::makaraparticle, &mv::makaraparticle2}},
    {&mv::lips_layer, &mv::lips_item, &mv::lips_count, &mv::lips_intro_played, 12,
     "uselips%d.png", cycle_start::variant_1, &lips_flag, "Lipstick1.mp3", "Lips.mp3",
     {&mv::lipsparticle, nullptr}},
    {&mv::hair_layer, &mv::hair_item, &mv::hair_count, &mv::hair_intro_played, 8,
     "usehair%d.png", cycle_start::variant_1, nullptr, "hairstyle (1).mp3", "Hairclip.mp3",
     {&mv::hairparticle, nullptr}},
    {&mv::earing_layer, &mv::earing_item, &mv::earing_count, nullptr, 10,
     "useearing%d.png", cycle_start::hidden, &earing_flag, nullptr, "Earings.mp3",
     {&mv::earingparticle, &mv::earingparticle2}},
    {&mv::blusher_layer, &mv::blusher_item, &mv::blusher_count, &mv::blusher_intro_played, 10,
     "useblusher%d.png", cycle_start::hidden, &blusher_flag, "Blusher.mp3", "Blush.mp3",
     {&mv::blusherparticle, nullptr}},
};
// clang-format on
enum category_row { eyebrow, eyeshadow, iball, eyeliner, makara, lips, hair, earing, blusher };

// The variant a tap shows, for the count after the tap (1 .. N).
std::int32_t variant_shown(const mv::category& c, std::int32_t count) {
  if (c.start != cycle_start::variant_1) return count;
  return count < c.variants ? count + 1 : 1;
}

}  // namespace

void makeup_view::tap_category(const category& c) {
  std::int32_t& count = this->*c.count;
  ++count;
  // No running action is stopped: a bounce during the panel's opening or closing runs alongside.
  (this->*c.item)->runAction(panel_bounce(scale_w, scale_h, &setting_open));
  if (c.intro_played && !(this->*c.intro_played)) {
    play_effect(c.intro);
    this->*c.intro_played = true;
  }
  const std::int32_t variant = variant_shown(c, count);
  if (c.global) *c.global = variant;
  play_effect(c.change_sound);
  for (void (makeup_view::*build)() : c.sparkles)
    if (build) (this->*build)();
  engine::Sprite& layer = *(this->*c.layer);
  layer.setTexture(numbered(c.image, variant));
  // Once shown, a layer that started hidden stays shown for the life of this instance.
  if (c.start == cycle_start::hidden) layer.setVisible(true);
  if (count == c.variants) count = 0;
}

void makeup_view::eyebrow_method() {
  tap_category(kCategories[eyebrow]);
}
void makeup_view::eyeshadow_method() {
  tap_category(kCategories[eyeshadow]);
}
void makeup_view::iball_method() {
  tap_category(kCategories[iball]);
}
void makeup_view::eyeliner_method() {
  tap_category(kCategories[eyeliner]);
}
void makeup_view::makara_method() {
  tap_category(kCategories[makara]);
}
void makeup_view::lips_method() {
  tap_category(kCategories[lips]);
}
void makeup_view::hair_method() {
  tap_category(kCategories[hair]);
}
void makeup_view::earing_method() {
  tap_category(kCategories[earing]);
}
void makeup_view::blusher_method() {
  tap_category(kCategories[blusher]);
}

void makeup_view::add_sparkle(const sparkle& s) {
  auto emitter = engine::ParticleSystem::create(s.plist);
  emitter->setPosition(grid_point(s.x, s.y));
  emitter->setScale(scale_w);
  addChild(std::move(emitter), 10);
}

// Pairs place the same effect left and right of the face.
void makeup_view::eyebrowparticle() {
  add_sparkle({"eyebrow.plist", 420, 463});
}
void makeup_view::eyebrowparticle2() {
  add_sparkle({"eyebrow.plist", 590, 463});
}
void makeup_view::eyeshadowparticle() {
  add_sparkle({"makara.plist", 420, 450});
}
void makeup_view::eyeshadowparticle2() {
  add_sparkle({"makara.plist", 590, 450});
}
void makeup_view::iballparticle() {
  add_sparkle({"iball.plist", 440, 420});
}
void makeup_view::iballparticle2() {
  add_sparkle({"iball.plist", 575, 420});
}
void makeup_view::eyelinerparticle() {
  add_sparkle({"iball.plist", 440, 430});
}
void makeup_view::eyelinerparticle2() {
  add_sparkle({"iball.plist", 575, 430});
}
void makeup_view::makaraparticle() {
  add_sparkle({"eyebrow.plist", 420, 445});
}
void makeup_view::makaraparticle2() {
  add_sparkle({"eyebrow.plist", 590, 445});
}
void makeup_view::lipsparticle() {
  add_sparkle({"lips.plist", 512, 284});
}
void makeup_view::hairparticle() {
  add_sparkle({"hair.plist", 512, 620});
}
void makeup_view::earingparticle() {
  add_sparkle({"iball.plist", 370, 333});
}
void makeup_view::earingparticle2() {
  add_sparkle({"iball.plist", 650, 333});
}
void makeup_view::blusherparticle() {
  add_sparkle({"SoftStars.plist", 512, 330});
}
