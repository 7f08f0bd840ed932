// The dress-up studio: the chosen girl wearing the makeup picked in the makeup studio, five
// wardrobe buttons down the left edge that cycle her dress, drum, shoes, bracelet and hairstyle,
// a "next" button back to the activity selection, and the pop-out menu at the right edge.
#pragma once

#include <cstdint>

#include "engine/sprite.h"
#include "scenes/common/activity_layer.h"

class dressup_view : public activity_layer<dressup_view> {
 public:
  static constexpr const char* kName = "dressup_view";
  static constexpr popout_spec kPopout{{958, 958, 958, 958}, "button1.mp3", "button1.mp3"};

  // Seven independent box tests in a fixed order (toggle, dress, drum, shoes, bracelet, hairstyle,
  // "next"): every target under the finger reacts. Always claims the touch.
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;

  // The wardrobe handlers: each steps its piece to the next variant, with its sounds and sparkles.
  void dressbtn_method();
  void drumbtn_method();
  void shoesbtn_method();
  void bracletbtn_method();
  void hairbtn_method();

  // The sparkle builders: each adds one emitter on its wardrobe piece, above everything else. The
  // emitters are never removed; they stay children of the scene until it is replaced.
  void dressparticle();
  void drumparticle();
  void shoesparticle();
  void bracletarticle();
  void hairparticle();

 private:
  // Tables of the families below, defined with them (they name private members).
  struct sprite_row;
  struct makeup_row;
  struct wardrobe_piece;
  struct sparkle;
  static const sprite_row kSprites[];
  static const makeup_row kMakeup[];
  // One row per `wardrobe_piece::slot`, in its order: dress, drum, shoes, bracelet, hairstyle
  static const wardrobe_piece kWardrobe[5];
  static const sparkle kSparkles[5];

  bool layout() override;
  void build_sprites();
  // Reads the eight makeup globals once; a value outside a category's range keeps the default.
  void put_on_makeup();
  void change(const wardrobe_piece& piece);
  void add_sparkle(const sparkle& effect);
  // 0.2 s up to 1.1 x the button scale and 0.2 s back, the same on both axes.
  void bounce(engine::Sprite& button) const;

  // Non-owning; the layer owns every sprite. Listed in the order they are built, which is the
  // drawing order within z-order 0 (the hairstyle, z 1, and the earrings, z 2, are drawn above).
  engine::Sprite* bg_sprite = nullptr;
  engine::Sprite* girl_sprite = nullptr;
  engine::Sprite* eyeshadow_layer = nullptr;
  engine::Sprite* whiteeyes_layer = nullptr;
  engine::Sprite* iball_layer = nullptr;
  engine::Sprite* makara_layer = nullptr;
  engine::Sprite* eyeliner_layer = nullptr;
  engine::Sprite* eyebrow_layer = nullptr;
  engine::Sprite* blusher_layer = nullptr;
  engine::Sprite* lipsback_layer = nullptr;
  engine::Sprite* lips_layer = nullptr;
  engine::Sprite* earing_layer = nullptr;
  engine::Sprite* drum_layer = nullptr;
  engine::Sprite* shoes_layer = nullptr;
  engine::Sprite* hair_layer = nullptr;
  engine::Sprite* braclet_layer = nullptr;
  engine::Sprite* dress_layer = nullptr;
  engine::Sprite* next_btn = nullptr;
  engine::Sprite* dress_btn = nullptr;
  engine::Sprite* drum_btn = nullptr;
  engine::Sprite* braclet_btn = nullptr;
  engine::Sprite* hair_btn = nullptr;
  engine::Sprite* shoes_btn = nullptr;

  // Taps since the last wrap, 0 to V - 1 between taps (V only inside the wrap tap).
  std::int32_t dress_count = 0;
  std::int32_t drum_count = 0;
  std::int32_t shoes_count = 0;
  std::int32_t braclet_count = 0;
  std::int32_t hair_count = 0;
  // Once per scene instance; the drum has no introduction.
  bool dress_intro_played = false;
  bool shoes_intro_played = false;
  bool braclet_intro_played = false;
  bool hair_intro_played = false;
};
