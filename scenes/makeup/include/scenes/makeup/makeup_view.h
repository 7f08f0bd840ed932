// The makeup studio: the chosen girl close up, her face built from stacked overlays, nine category
// buttons in a tool panel at the bottom left that each step one overlay through its variants (and
// record the choice for the dress-up studio), a "next" button and the pop-out menu.
#pragma once

#include <cstdint>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "scenes/common/activity_layer.h"

class makeup_view : public activity_layer<makeup_view> {
 public:
  static constexpr const char* kName = "makeup_view";
  static constexpr popout_spec kPopout{{958, 958, 958, 958}, "button1.mp3", "Button.mp3"};

  // Three independent tests, in this order: the tool-panel toggle, the pop-out toggle, "next".
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;
  // Opens or closes the tool panel: the toggle spins a full turn and the nine buttons grow to
  // button scale or shrink to 0 while they spin. `setting_open` flips at once, on every call.
  void setting_method();

  // The category buttons' handlers: count the tap, bounce the button, play the introduction on the
  // first tap of this scene instance, write the category's global, play the change sound, start
  // the sparkles and show the next variant (makeup_categories.cpp).
  void eyebrow_method();
  void eyeshadow_method();
  void iball_method();
  void eyeliner_method();
  void makara_method();
  void lips_method();
  void hair_method();
  void earing_method();
  void blusher_method();

  // Sparkle builders: each adds a new emitter at its place on the face, uniform scale `scale_w`,
  // z-order 10. The scene keeps no pointer to it and never removes it; a finished emitter stays in
  // the tree at no cost per frame, until the scene is replaced.
  void lipsparticle();
  void hairparticle();
  void blusherparticle();
  void eyelinerparticle();
  void eyelinerparticle2();
  void iballparticle();
  void iballparticle2();
  void earingparticle();
  void earingparticle2();
  void eyeshadowparticle();
  void eyeshadowparticle2();
  void eyebrowparticle();
  void eyebrowparticle2();
  void makaraparticle();
  void makaraparticle2();

  // Non-owning; the layer owns every sprite and menu, each menu owns its one item. The pop-out
  // toggle, items, menus and flag are `popout`'s (activity_layer).
  engine::Sprite* bg_sprite = nullptr;
  engine::Sprite* girl_sprite = nullptr;
  engine::Sprite* eyebrow_layer = nullptr;
  engine::Sprite* whiteeyes_layer = nullptr;
  engine::Sprite* eyeshadow_layer = nullptr;  // hidden until first chosen
  engine::Sprite* iball_layer = nullptr;
  engine::Sprite* eyeliner_layer = nullptr;
  engine::Sprite* makara_layer = nullptr;  // hidden until first chosen
  engine::Sprite* lips_layer = nullptr;
  engine::Sprite* hair_layer = nullptr;
  engine::Sprite* earing_layer = nullptr;   // hidden until first chosen
  engine::Sprite* blusher_layer = nullptr;  // hidden until first chosen
  engine::Sprite* setting_btn = nullptr;    // "makeupset.png", hit-tested by onTouchBegan
  engine::Sprite* lipsback_layer = nullptr;
  engine::Sprite* next_btn = nullptr;  // "next.png", hit-tested by onTouchBegan
  engine::MenuItemImage* eyebrow_item = nullptr;
  engine::Menu* eyebrow_menu = nullptr;
  engine::MenuItemImage* eyeshadow_item = nullptr;
  engine::Menu* eyeshadow_menu = nullptr;
  engine::MenuItemImage* iball_item = nullptr;
  engine::Menu* iball_menu = nullptr;
  engine::MenuItemImage* eyeliner_item = nullptr;
  engine::Menu* eyeliner_menu = nullptr;
  engine::MenuItemImage* makara_item = nullptr;
  engine::Menu* makara_menu = nullptr;
  engine::MenuItemImage* lips_item = nullptr;
  engine::Menu* lips_menu = nullptr;
  engine::MenuItemImage* hair_item = nullptr;
  engine::Menu* hair_menu = nullptr;
  engine::MenuItemImage* earing_item = nullptr;
  engine::Menu* earing_menu = nullptr;
  engine::MenuItemImage* blusher_item = nullptr;
  engine::Menu* blusher_menu = nullptr;

  std::int32_t setting_open = 0;  // 1 while the tool panel is open; follows the taps, not the animations

  // Taps per category since its last wrap: 0 .. N - 1 between taps (N only inside the wrap tap).
  std::int32_t eyebrow_count = 0;
  std::int32_t eyeshadow_count = 0;
  std::int32_t iball_count = 0;
  std::int32_t eyeliner_count = 0;
  std::int32_t makara_count = 0;
  std::int32_t lips_count = 0;
  std::int32_t hair_count = 0;
  std::int32_t earing_count = 0;
  std::int32_t blusher_count = 0;
  // Whether the introduction has played in this instance; mascara and earrings have none.
  bool eyebrow_intro_played = false;
  bool eyeshadow_intro_played = false;
  bool iball_intro_played = false;
  bool eyeliner_intro_played = false;
  bool lips_intro_played = false;
  bool blusher_intro_played = false;
  bool hair_intro_played = false;

  struct category;  // one row of the nine categories' values (makeup_categories.cpp)
  struct sparkle;   // one row of the fifteen builders' values

 private:
  bool layout() override;
  // The one handler and the one builder the named ones above are rows of.
  void tap_category(const category& c);
  void add_sparkle(const sparkle& s);
};
