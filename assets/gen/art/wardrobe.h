// The dress-up wardrobe, drawn in dress-up grid coordinates on the figure of girls.h (body axis at
// x 230, feet at y 56, wrists at (137, 410) and (323, 410)).
#pragma once

#include <cairo.h>

namespace assets {

inline constexpr int kDressCount = 8, kShoeCount = 8, kBraceletCount = 4, kWardrobeDrumCount = 6;

void drawDress(cairo_t* cr, int variant);
void drawShoes(cairo_t* cr, int variant);
void drawBracelets(cairo_t* cr, int variant);

}  // namespace assets
