// 8-bit palette versions of the encoder's pictures, kept only when they show as the full-colour
// picture does.
//
// Why: the browser downloads every picture, and the art is flat colour and soft gradients, which a
// palette of 256 holds at a quarter of the bytes. A palette that would band a gradient or shift an
// edge is refused by a measured bound, and that picture stays in full colour.
//
// The transparent pixels round a picture carry its edge colour (see png_encoder.h); a quantiser
// treats every fully transparent pixel as one colour, so those colours get palette entries of their
// own (alpha 0) and only the visible pixels go through libimagequant.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace assets {

// Straight (not premultiplied) RGBA, 4 bytes a pixel, top row first: what the encoder writes and
// what the game's decoders give back.
struct RgbaPixels {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
};

struct PalettePicture {
  std::vector<std::array<std::uint8_t, 4>> palette;  // straight RGBA, at most 256, translucent first
  std::vector<std::uint8_t> indices;                 // one a pixel, top row first
  bool translucent() const { return !palette.empty() && palette.front()[3] != 255; }
  RgbaPixels expand(int w, int h) const;  // as a decoder gives it
};

// How far a picture moved, in levels of 255, measured on straight RGBA.
struct Difference {
  // Mean absolute difference per channel (R, G, B, A) over the visible pixels (alpha > 0).
  double mean = 0;
  // The largest difference in any channel at an edge: a partly transparent pixel, a pixel next to
  // one or next to a change between transparent and visible; and in R, G or B of a transparent pixel
  // in any carried ring beyond the first.
  int edgeMax = 0;
  // The largest difference in R, G or B of a transparent pixel beside a visible one: linear sampling
  // blends its colour into what shows.
  int carriedMax = 0;
  // How far the colour of such a pixel ends up from the alpha-weighted mean of the visible pixels
  // beside it, where the palette moved them further apart than they were (0 where it did not): a
  // carried colour and an edge that each moved a little the other way would draw a faint outline.
  int outlineMax = 0;
  // The largest difference in any channel of a visible pixel away from the edges.
  int interiorMax = 0;
  // Every pixel stays transparent, partly transparent or opaque as it was: what is touchable and
  // what is see-through must not change.
  bool coverageKept = true;
};

// Below a level on average is below what a screen shows side by side; a few levels at edges keep
// outlines where they were. The carried colours are held closer: they stand for a mean of their
// neighbours, which they already miss by a level or two. (Most pictures a palette missed by one
// level at an edge or inside; at one level more they show the same, in a tenth fewer bytes.)
inline constexpr double kMaxMeanDifference = 1.0;
inline constexpr int kMaxEdgeDifference = 6;
inline constexpr int kMaxCarriedDifference = 4;
// Away from the edges a pixel may move further, but no stray pixel far: a small feature of a colour
// of its own (a highlight, a button's shine) must not take a neighbouring colour.
inline constexpr int kMaxInteriorDifference = 10;

Difference difference(const RgbaPixels& full, const RgbaPixels& palette);
inline bool withinBound(const Difference& d) {
  return d.coverageKept && d.mean < kMaxMeanDifference && d.edgeMax <= kMaxEdgeDifference &&
         d.carriedMax <= kMaxCarriedDifference && d.outlineMax <= kMaxEdgeDifference &&
         d.interiorMax <= kMaxInteriorDifference;
}

// The palette picture of `full` (a picture the encoder would write in full colour). Exact when the
// picture has at most 256 colours. Deterministic: fixed settings and one thread, so every machine
// gives the same palette. Nothing when the quantiser fails or the carried colours alone need more
// than a palette. The caller checks the bound.
std::optional<PalettePicture> quantise(const RgbaPixels& full);

}  // namespace assets
