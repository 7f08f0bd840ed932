// PNG bytes of a cairo image with colour bled into the transparent pixels around what is visible.
//
// Why: the game samples its textures linearly at every screen size but the design size, with
// straight (not premultiplied) alpha. A texel there mixes the colours of its neighbours regardless
// of their alpha, so a fully transparent neighbour stored as black (what cairo's own PNG writer
// gives) darkens every edge into a faint outline. Transparent pixels keep alpha 0, so nothing
// changes where the picture is sampled nearest.
#pragma once

#include <cairo.h>

#include <string>

namespace assets {

// Rings of transparent pixels around the visible ones that take on their colour, in a picture of
// one pixel a grid point. Linear sampling reads 2 x 2 texels, so one ring would do; the others
// leave room for a wider filter. A picture of s pixels a point takes s times as many, the same reach
// on the grid.
inline constexpr int kBleedRings = 3;
inline constexpr int kMaxBleedRings = 64;

// `surface` is an ARGB32 or RGB24 image surface (borrowed). Deterministic: the same pixels give the
// same bytes. An image without transparency is written as RGB. Throws std::runtime_error when
// libpng fails or `bleedRings` is outside [0, kMaxBleedRings].
std::string encodePng(cairo_surface_t* surface, int bleedRings = kBleedRings);

}  // namespace assets
