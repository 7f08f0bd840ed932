// The nine makeup categories and their sparkles: one handler and one builder, driven by the tables
// below; the named handlers and builders are their rows.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "app/globals.h"
#include "engine/particle_system.h"
#include "scenes/common/asset_name.h"
#include "scenes/common/enum_rows.h"
#include "scenes/makeup/makeup_view.h"
#include "scenes/makeup/panel_settle.h"

// Where a category's cycle starts, which decides the variant a count shows.
enum class cycle_start {
  variant_1,  // creation shows variant 1, so count c shows c + 1 and the wrap tap (N) shows 1
  hidden,     // built hidden with variant 1: count 1 shows the layer, count c shows variant c
  neutral,    // creation shows an image outside the cycle: count c shows variant c
};

// The categories in the panel's order, which is the order of the table's rows.
enum category_row { eyebrow, eyeshadow, iball, eyeliner, makara, lips, hair, earing, blusher };

struct makeup_view::category {
  category_row row;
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

// The globals take the number of the variant shown, so eyeliner and lipstick write c + 1 (and 1 on
// the wrap tap); hair writes none.
constexpr mv::category kCategories[] = {
    {.row = eyebrow,
     .layer = &mv::eyebrow_layer,
     .item = &mv::eyebrow_item,
     .count = &mv::eyebrow_count,
     .intro_played = &mv::eyebrow_intro_played,
     .variants = 4,
     .image = "useeyebrow%d.png",
     .start = cycle_start::neutral,
     .global = &eyebrow_flag,
     .intro = "EyeBrow.mp3",
     .change_sound = "eyebrow.mp3",
     .sparkles = {&mv::eyebrowparticle, &mv::eyebrowparticle2}},
    // Its introduction and its change sound are the same file, started twice on the first tap.
    {.row = eyeshadow,
     .layer = &mv::eyeshadow_layer,
     .item = &mv::eyeshadow_item,
     .count = &mv::eyeshadow_count,
     .intro_played = &mv::eyeshadow_intro_played,
     .variants = 5,
     .image = "useeyeshadow%d.png",
     .start = cycle_start::hidden,
     .global = &eyeshadow_flag,
     .intro = "Eyeshadow.mp3",
     .change_sound = "Eyeshadow.mp3",
     .sparkles = {&mv::eyeshadowparticle, &mv::eyeshadowparticle2}},
    {.row = iball,
     .layer = &mv::iball_layer,
     .item = &mv::iball_item,
     .count = &mv::iball_count,
     .intro_played = &mv::iball_intro_played,
     .variants = 10,
     .image = "useiball%d.png",
     .start = cycle_start::neutral,
     .global = &iball_flag,
     .intro = "iball.mp3",
     .change_sound = "iball1.mp3",
     .sparkles = {&mv::iballparticle, &mv::iballparticle2}},
    {.row = eyeliner,
     .layer = &mv::eyeliner_layer,
     .item = &mv::eyeliner_item,
     .count = &mv::eyeliner_count,
     .intro_played = &mv::eyeliner_intro_played,
     .variants = 5,
     .image = "useeyeline%d.png",
     .start = cycle_start::variant_1,
     .global = &eyeliner_flag,
     .intro = "Eyeliner.mp3",
     .change_sound = "iliner.mp3",
     .sparkles = {&mv::eyelinerparticle, &mv::eyelinerparticle2}},
    {.row = makara,
     .layer = &mv::makara_layer,
     .item = &mv::makara_item,
     .count = &mv::makara_count,
     .intro_played = nullptr,
     .variants = 6,
     .image = "usemakara%d.png",
     .start = cycle_start::hidden,
     .global = &makara_flag,
     .intro = nullptr,
     .change_sound = "Button.mp3",
     .sparkles = {&mv::makaraparticle, &mv::makaraparticle2}},
    {.row = lips,
     .layer = &mv::lips_layer,
     .item = &mv::lips_item,
     .count = &mv::lips_count,
     .intro_played = &mv::lips_intro_played,
     .variants = 12,
     .image = "uselips%d.png",
     .start = cycle_start::variant_1,
     .global = &lips_flag,
     .intro = "Lipstick1.mp3",
     .change_sound = "Lips.mp3",
     .sparkles = {&mv::lipsparticle, nullptr}},
    {.row = hair,
     .layer = &mv::hair_layer,
     .item = &mv::hair_item,
     .count = &mv::hair_count,
     .intro_played = &mv::hair_intro_played,
     .variants = 8,
     .image = "usehair%d.png",
     .start = cycle_start::variant_1,
     .global = nullptr,
     .intro = "hairstyle (1).mp3",
     .change_sound = "Hairclip.mp3",
     .sparkles = {&mv::hairparticle, nullptr}},
    {.row = earing,
     .layer = &mv::earing_layer,
     .item = &mv::earing_item,
     .count = &mv::earing_count,
     .intro_played = nullptr,
     .variants = 10,
     .image = "useearing%d.png",
     .start = cycle_start::hidden,
     .global = &earing_flag,
     .intro = nullptr,
     .change_sound = "Earings.mp3",
     .sparkles = {&mv::earingparticle, &mv::earingparticle2}},
    {.row = blusher,
     .layer = &mv::blusher_layer,
     .item = &mv::blusher_item,
     .count = &mv::blusher_count,
     .intro_played = &mv::blusher_intro_played,
     .variants = 10,
     .image = "useblusher%d.png",
     .start = cycle_start::hidden,
     .global = &blusher_flag,
     .intro = "Blusher.mp3",
     .change_sound = "Blush.mp3",
     .sparkles = {&mv::blusherparticle, nullptr}},
};
static_assert(rows_follow_enum(kCategories, &mv::category::row) && std::size(kCategories) == blusher + 1,
              "indexed by category_row: one row per category, in the enum's order");

// A global's range in the game's table is what its category can write: 0 before the first tap,
// then one of its variants.
constexpr bool ranges_match_variants() {
  for (const mv::category& c : kCategories) {
    if (!c.global) continue;
    // The iterator forms, not std::ranges: the browser build's standard library has no ranges algorithms.
    const game_global* g = std::find_if(std::begin(kGameGlobals), std::end(kGameGlobals),
                                        [&](const game_global& row) { return row.value == c.global; });
    if (g == std::end(kGameGlobals) || g->lo != 0 || g->hi != c.variants) return false;
  }
  return true;
}
static_assert(ranges_match_variants(), "each category's global ranges over 0 and its variants");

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
