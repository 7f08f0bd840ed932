// The five wardrobe categories of the dress-up studio, one family driven by a table: each tap
// counts, plays the introduction once per visit, then sounds, sparkles and shows the next variant.
#include <algorithm>
#include <iterator>

#include "scenes/common/asset_name.h"
#include "scenes/common/enum_rows.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/dressup/wardrobe_piece.h"

namespace {

// Steps a wardrobe piece to its next variant on each tap. The handlers only choose a row of
// kWardrobe; change() does the work through the row's member pointers, so the table stays constant
// while counts, flags and sprites live in the scene object. A tap runs in a fixed order: count,
// introduction, sound, sparkles, picture, wrap. The touch handler walks the same table, so a row
// serves both the button test and the change.
constexpr std::int32_t kDrumVariants = 6;
// One per count. Alternating from count 1, and the wrap tap plays the first sound again: counts 5, 6
// and the next pass's 1 all play "drumbtn.mp3".
constexpr const char* kDrumSounds[] = {"drumbtn.mp3", "beep3.mp3",   "drumbtn.mp3",
                                       "beep3.mp3",   "drumbtn.mp3", "drumbtn.mp3"};

}  // namespace

// The drum's null intro_played makes change() skip its introduction, and its filled by_count
// stands in for the null sound. Shoes and bracelet are from_hidden because their sprites are built
// invisible; the other three are on show as variant 1 from the start.
constexpr const dressup_view::wardrobe_piece dressup_view::kWardrobe[] = {
    {.which = wardrobe_piece::dress,
     .layer = &dressup_view::dress_layer,
     .button = &dressup_view::dress_btn,
     .handler = &dressup_view::dressbtn_method,
     .sparkles = &dressup_view::dressparticle,
     .count = &dressup_view::dress_count,
     .intro_played = &dressup_view::dress_intro_played,
     .intro = "Dresup1.mp3",
     .sound = "Dress.mp3",
     .by_count = {},
     .images = "usedress%d.png",
     .variants = 8,
     .kind = wardrobe_piece::cycle::next_after_first},
    {.which = wardrobe_piece::drum,
     .layer = &dressup_view::drum_layer,
     .button = &dressup_view::drum_btn,
     .handler = &dressup_view::drumbtn_method,
     .sparkles = &dressup_view::drumparticle,
     .count = &dressup_view::drum_count,
     .intro_played = nullptr,
     .intro = nullptr,
     .sound = nullptr,
     .by_count = kDrumSounds,
     .images = "usedrum%d.png",
     .variants = kDrumVariants,
     .kind = wardrobe_piece::cycle::next_after_first},
    {.which = wardrobe_piece::shoes,
     .layer = &dressup_view::shoes_layer,
     .button = &dressup_view::shoes_btn,
     .handler = &dressup_view::shoesbtn_method,
     .sparkles = &dressup_view::shoesparticle,
     .count = &dressup_view::shoes_count,
     .intro_played = &dressup_view::shoes_intro_played,
     .intro = "Shoes (2).mp3",
     .sound = "Shoes.mp3",
     .by_count = {},
     .images = "useshoes%d.png",
     .variants = 8,
     .kind = wardrobe_piece::cycle::from_hidden},
    {.which = wardrobe_piece::bracelet,
     .layer = &dressup_view::braclet_layer,
     .button = &dressup_view::braclet_btn,
     .handler = &dressup_view::bracletbtn_method,
     .sparkles = &dressup_view::bracletarticle,
     .count = &dressup_view::braclet_count,
     .intro_played = &dressup_view::braclet_intro_played,
     .intro = "Bracletvocal.mp3",
     .sound = "Bottoms.mp3",
     .by_count = {},
     .images = "usebraclet%d.png",
     .variants = 4,
     .kind = wardrobe_piece::cycle::from_hidden},
    {.which = wardrobe_piece::hairstyle,
     .layer = &dressup_view::hair_layer,
     .button = &dressup_view::hair_btn,
     .handler = &dressup_view::hairbtn_method,
     .sparkles = &dressup_view::hairparticle,
     .count = &dressup_view::hair_count,
     .intro_played = &dressup_view::hair_intro_played,
     .intro = "hairstyle (1).mp3",
     .sound = "Hairclip.mp3",
     .by_count = {},
     .images = "usedreshair%d.png",
     .variants = 8,
     .kind = wardrobe_piece::cycle::next_after_first},
};
void dressup_view::dressbtn_method() {
  change(kWardrobe[wardrobe_piece::dress]);
}
void dressup_view::drumbtn_method() {
  change(kWardrobe[wardrobe_piece::drum]);
}
void dressup_view::shoesbtn_method() {
  change(kWardrobe[wardrobe_piece::shoes]);
}
void dressup_view::bracletbtn_method() {
  change(kWardrobe[wardrobe_piece::bracelet]);
}
void dressup_view::hairbtn_method() {
  change(kWardrobe[wardrobe_piece::hairstyle]);
}

void dressup_view::change(const wardrobe_piece& piece) {
  static_assert(rows_follow_enum(kWardrobe, &wardrobe_piece::which),
                "the handlers index the rows by slot: one row per piece, in the enum's order");
  // Checked at compile time because change() indexes by_count with the count: adding a drum
  // variant without a sound stops the build instead of reading past the array.
  static_assert(std::all_of(std::begin(kWardrobe), std::end(kWardrobe),
                            [](const wardrobe_piece& p) {
                              return p.by_count.empty() || std::ssize(p.by_count) == p.variants;
                            }),
                "a piece's sounds by count, where it has them, cover every count");
  // A reference, so the step here and the reset at the end both reach the scene's own counter.
  std::int32_t& count = this->*piece.count;
  count += 1;
  // The null test must come first, as the flag is read through that pointer.
  if (piece.intro_played && !(this->*piece.intro_played)) {
    play_effect(piece.intro);
    this->*piece.intro_played = true;
  }
  // This tap's number, from 1 to the piece's variants; sound, picture and wrap all use it.
  const std::int32_t c = count;
  // Counts start at 1 and the array at 0: the drum's sixth tap reads index 5, the last entry.
  play_effect(piece.by_count.empty() ? piece.sound : piece.by_count[static_cast<std::size_t>(c - 1)]);
  (this->*piece.sparkles)();
  engine::Sprite& layer = *(this->*piece.layer);
  if (piece.kind == wardrobe_piece::cycle::from_hidden) {
    // Needed for the first tap; on later taps the piece is already visible.
    layer.setVisible(true);
    // The bracelet has 4 variants: taps 1 to 4 show files 1 to 4, and the fifth shows file 1
    // again.
    layer.setTexture(numbered(piece.images, c));
  } else {
    // Variant 1 is already on show, so the first tap moves on to 2. For the dress, with 8
    // variants, tap 7 shows 8 and tap 8 returns to 1.
    layer.setTexture(numbered(piece.images, c == piece.variants ? 1 : c + 1));
  }
  // The next tap then counts as 1 again, which keeps both the sound index and the file number in
  // range.
  if (c == piece.variants) count = 0;
}
