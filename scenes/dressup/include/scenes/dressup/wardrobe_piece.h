// One wardrobe category of the dress-up studio, as a row of the table its handlers and the touch
// handler share.
#pragma once

#include <cstdint>
#include <span>

#include "scenes/dressup/dressup_view.h"

struct dressup_view::wardrobe_piece {
  // The pieces in the order of the touch handler's tests, which is the order of the rows of
  // `kWardrobe` and of `kSparkles`: the handlers and the sparkle builders index them by it.
  enum slot { dress, drum, shoes, bracelet, hairstyle };
  // How a count picks the variant shown.
  enum class cycle {
    next_after_first,  // shown from the start as variant 1: count c shows c + 1, the wrap shows 1
    from_hidden,       // hidden until the first tap: count c shows c, and the piece stays visible
  };

  slot which;
  engine::Sprite* dressup_view::*layer;
  engine::Sprite* dressup_view::*button;
  void (dressup_view::*handler)();
  void (dressup_view::*sparkles)();
  std::int32_t dressup_view::*count;
  bool dressup_view::*intro_played;  // null: no introduction
  const char* intro;
  const char* sound;                      // played on every tap...
  std::span<const char* const> by_count;  // ...unless this gives one per count (index count - 1)
  const char* images;                     // variants 1 to `variants`
  std::int32_t variants;
  cycle kind;
};
