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

#include "core/quantise.h"

namespace assets {

// Rings of transparent pixels around the visible ones that take on their colour. Linear sampling
// reads the 2 x 2 texels round a point at any scale (the renderers make no mipmaps), so a texel two
// away from every visible one is only ever mixed with transparent ones and never shows: one ring
// does. (Three cost a fifth more bytes and took palette entries from the visible colours.)
inline constexpr int kBleedRings = 1;

enum class PngKind { Palette, FullColour };

// What the encoder chose for a picture, and why.
struct PngChoice {
  PngKind kind = PngKind::FullColour;
  bool quantised = false;  // a palette picture was made (and measured)
  Difference difference;   // of the palette picture from the full-colour one, when made
};

// `surface` is an ARGB32 or RGB24 image surface (borrowed). Deterministic: the same pixels give the
// same bytes. The picture is written with an 8-bit palette (and its alphas) when that stays within
// the bound of quantise.h, otherwise in full colour: RGB when opaque, RGBA when not. Throws
// std::runtime_error when compression fails.
std::string encodePng(cairo_surface_t* surface, PngChoice* choice = nullptr);

// The straight RGBA that full colour writes: un-premultiplied, colour carried into the rings.
RgbaPixels fullColourPixels(cairo_surface_t* surface);

// False when LUMARINE_FULL_COLOUR_PNG is set (and not 0): every picture is then written in full
// colour, for the tests and for reviewing what quantising changed.
bool paletteEncodingEnabled();

}  // namespace assets
