// The eight hairstyles, drawn in face space around the face (the face and ears stay clear, only the
// fringe falls on the forehead), for the close-up, the dress-up figure and the portraits.
#pragma once

#include <cairo.h>

namespace assets {

inline constexpr int kHairCount = 8;
void drawHair(cairo_t* cr, int style);  // 1..8

}  // namespace assets
