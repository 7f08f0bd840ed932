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

// Rings of transparent pixels around the visible ones that take on their colour. Linear sampling
// reads 2 x 2 texels, so one ring would do; the others leave room for a wider filter.
inline constexpr int kBleedRings = 3;

// `surface` is an ARGB32 or RGB24 image surface (borrowed). Deterministic: the same pixels give the
// same bytes. An image without transparency is written as RGB. Throws std::runtime_error when
// libpng fails.
std::string encodePng(cairo_surface_t* surface);

}  // namespace assets
