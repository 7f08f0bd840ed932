// The five wardrobe categories of the dress-up studio, one family driven by a table: each tap
// counts, plays the introduction once per visit, then sounds, sparkles and shows the next variant.
#include "scenes/common/asset_name.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/dressup/wardrobe_piece.h"

namespace {

constexpr std::int32_t kDrumVariants = 6;
// One per count. Alternating from count 1, and the wrap tap plays the first sound again: counts 5, 6
// and the next pass's 1 all play "drumbtn.mp3".
const char* const kDrumSounds[kDrumVariants] = {"drumbtn.mp3", "beep3.mp3",   "drumbtn.mp3",
                                                "beep3.mp3",   "drumbtn.mp3", "drumbtn.mp3"};

}  // namespace

// In the order the touch handler tests their buttons.
const dressup_view::wardrobe_piece dressup_view::kWardrobe[] = {
    {&dressup_view::dress_layer, &dressup_view::dress_btn, &dressup_view::dressbtn_method,
     &dressup_view::dressparticle, &dressup_view::dress_count, &dressup_view::dress_intro_played,
     "Dresup1.mp3", "Dress.mp3", nullptr, "usedress%d.png", 8, wardrobe_piece::cycle::next_after_first},
    {&dressup_view::drum_layer, &dressup_view::drum_btn, &dressup_view::drumbtn_method,
     &dressup_view::drumparticle, &dressup_view::drum_count, nullptr, nullptr, nullptr, kDrumSounds,
     "usedrum%d.png", kDrumVariants, wardrobe_piece::cycle::next_after_first},
    {&dressup_view::shoes_layer, &dressup_view::shoes_btn, &dressup_view::shoesbtn_method,
     &dressup_view::shoesparticle, &dressup_view::shoes_count, &dressup_view::shoes_intro_played,
     "Shoes (2).mp3", "Shoes.mp3", nullptr, "useshoes%d.png", 8, wardrobe_piece::cycle::from_hidden},
    {&dressup_view::braclet_layer, &dressup_view::braclet_btn, &dressup_view::bracletbtn_method,
     &dressup_view::bracletarticle, &dressup_view::braclet_count, &dressup_view::braclet_intro_played,
     "Bracletvocal.mp3", "Bottoms.mp3", nullptr, "usebraclet%d.png", 4, wardrobe_piece::cycle::from_hidden},
    {&dressup_view::hair_layer, &dressup_view::hair_btn, &dressup_view::hairbtn_method,
     &dressup_view::hairparticle, &dressup_view::hair_count, &dressup_view::hair_intro_played,
     "hairstyle (1).mp3", "Hairclip.mp3", nullptr, "usedreshair%d.png", 8,
     wardrobe_piece::cycle::next_after_first},
};

void dressup_view::dressbtn_method() {
  change(kWardrobe[0]);
}
void dressup_view::drumbtn_method() {
  change(kWardrobe[1]);
}
void dressup_view::shoesbtn_method() {
  change(kWardrobe[2]);
}
void dressup_view::bracletbtn_method() {
  change(kWardrobe[3]);
}
void dressup_view::hairbtn_method() {
  change(kWardrobe[4]);
}

void dressup_view::change(const wardrobe_piece& piece) {
  std::int32_t& count = this->*piece.count;
  count += 1;
  if (piece.intro_played && !(this->*piece.intro_played)) {
    play_effect(piece.intro);
    this->*piece.intro_played = true;
  }
  const std::int32_t c = count;
  play_effect(piece.by_count ? piece.by_count[c - 1] : piece.sound);
  (this->*piece.sparkles)();
  engine::Sprite& layer = *(this->*piece.layer);
  if (piece.kind == wardrobe_piece::cycle::from_hidden) {
    layer.setVisible(true);
    layer.setTexture(numbered(piece.images, c));
  } else {
    layer.setTexture(numbered(piece.images, c == piece.variants ? 1 : c + 1));
  }
  if (c == piece.variants) count = 0;
}
