// Eyes: whites, irises, eyeliner, lashes and eye shadow. Each family is one drawing driven by its
// table of variants.
#include <cmath>

#include "art/face_geometry.h"
#include "art/face_parts.h"
#include "art/palette.h"

namespace assets::face {
namespace {

// Paints the eye layers of a face with Cairo, one function per layer. The functions that take a
// variant turn it into colours and sizes from a constant table, and the drawing itself is a lambda
// that forEachEye runs in mirrored eye space, so +x points outwards for both eyes. Nothing is kept
// between calls except what lands on the canvas, so the order in which a caller paints the layers
// decides which one covers the others. Liner and lashes take their position from the shared lid
// curves and follow them if those change.
constexpr Color kLidLine = Color::hex(0x4a2c2a);

// Irises: 0 is the neutral brown; 1..10 are the lens colours of the studio.
constexpr Color kIris[] = {Color::hex(0x6b4226), Color::hex(0x3d9bff), Color::hex(0x22b573),
                           Color::hex(0xa8743c), Color::hex(0x8e5cff), Color::hex(0x8096b8),
                           Color::hex(0x10b8b0), Color::hex(0xf0a020), Color::hex(0xff5fa8),
                           Color::hex(0x2a48b8), Color::hex(0x8ccf2e)};

struct LinerStyle {
  Color color;
  double width;       // along the lid
  double wingLength;  // 0: no wing
  double wingLift;    // how far the wing rises
  bool lowerLid;
  bool glitter;
};
// Row order is the numbering: variant 1 reads the first row, so inserting a row renumbers those
// after it.
constexpr LinerStyle kLiner[] = {
    {kLidLine, 5, 6, 3, false, false},                // natural
    {Color::hex(0x1e1428), 9, 16, 8, false, false},   // bold
    {Color::hex(0x1e1428), 7, 30, 22, false, false},  // cat eye
    {Color::hex(0x2f5bff), 7, 20, 12, true, false},   // blue, both lids
    {Color::hex(0x8a2be2), 8, 24, 16, false, true},   // purple with glitter
};

struct LashStyle {
  Color color;
  int count;
  double length;
  double width;
  bool lower;
  bool coloredTips;
};
constexpr LashStyle kLashes[] = {
    {Color::hex(0x1e1428), 3, 9, 3, false, false}, {Color::hex(0x1e1428), 5, 15, 3.5, false, false},
    {Color::hex(0x1e1428), 7, 19, 5, true, false}, {Color::hex(0x2f6bff), 5, 16, 4, false, false},
    {Color::hex(0x9b30ff), 6, 17, 4, true, false}, {Color::hex(0x1e1428), 6, 16, 3.5, false, true},
};

struct ShadowStyle {
  Color lid, top;  // colour at the lid and towards the brow
  double height;
  bool shimmer;
};
constexpr ShadowStyle kShadows[] = {
    {Color::hex(0xff7eb6), Color::hex(0xffc2dc), 30, false},
    {Color::hex(0x8a4dff), Color::hex(0xd2b8ff), 36, false},
    {Color::hex(0x3da5ff), Color::hex(0xa8e4ff), 32, false},
    {Color::hex(0xe8a317), Color::hex(0xfff0a8), 32, true},
    {Color::hex(0x12b89a), Color::hex(0xb98cff), 40, true},
};

// Numbers variants from 1 and wraps round at the ends: with five rows, 1 and 6 both give index 0,
// and 0 gives index 4. Adding N before the remainder is what turns 0 into the last row.
template <class T, std::size_t N>
const T& pick(const T (&table)[N], int variant) {
  return table[(variant - 1 + N) % N];
}

}  // namespace

void drawWhites(cairo_t* cr) {
  forEachEye(cr, [&](int) {
    eyeOpeningPath(cr);
    fillOutlined(cr, pal::kWhite, 2.5, Color::hex(0xc9b8c8));
  });
}

void drawIris(cairo_t* cr, int variant) {
  // Unlike pick, a number out of range falls back to index 0 instead of wrapping. The test admits
  // kIrisCount itself because the table holds one row more than that count.
  Color c = kIris[variant >= 0 && variant <= kIrisCount ? variant : 0];
  forEachEye(cr, [&](int) {
    cairo_save(cr);
    eyeOpeningPath(cr);
    // The iris reaches down to y -23, but the middle of the lower lid lies at about -17.5, so
    // without the clip it would spill over the lid.
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 2, 25);
    Color light = c.shade(1.35), dark = c.shade(0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    ellipsePath(cr, 0, 2, 24, 25);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so the pattern can be released here.
    cairo_pattern_destroy(g);
    strokeLine(cr, c.shade(0.45), 2.5);
    ellipsePath(cr, 0, 2, 11, 12);
    setColor(cr, Color::hex(0x24142e));
    cairo_fill(cr);
    gloss(cr, 8, 11, 7, 7, 0.95);
    gloss(cr, -8, -7, 3.5, 3.5, 0.85);
    cairo_restore(cr);
  });
}

void drawLiner(cairo_t* cr, int variant) {
  const LinerStyle& s = pick(kLiner, variant);
  forEachEye(cr, [&](int) {
    taperedPath(cr, kUpperLid, s.width * 0.4, s.width, s.width * 0.8);
    setColor(cr, s.color);
    cairo_fill(cr);
    if (s.wingLength > 0) {
      // The wing starts a little inside the end of the lid line so that the two join without a
      // gap. For the cat eye it runs from (34, 8) to (70, 28).
      Vec e = kUpperLid.p3;
      Bezier wing{{e.x - 6, e.y + 2},
                  {e.x, e.y + 2},
                  {e.x + s.wingLength * 0.6, e.y + s.wingLift * 0.5},
                  {e.x + s.wingLength, e.y + s.wingLift}};
      taperedPath(cr, wing, s.width, s.width * 0.7, 0.5);
      setColor(cr, s.color);
      cairo_fill(cr);
    }
    if (s.lowerLid) {
      // Runs from the outer corner inwards, thinning to 0.5, and stops short of the inner corner
      // at x -38.
      Bezier lower{{38, 2}, {30, -20}, {-10, -24}, {-26, -16}};
      taperedPath(cr, lower, s.width * 0.6, s.width * 0.5, 0.5);
      setColor(cr, s.color);
      cairo_fill(cr);
    }
    if (s.glitter) {
      for (int i = 1; i < 6; ++i) {
        // Sixths of the curve leave both corners free; the dots sit 8 units off the lid, on the
        // side the lashes grow.
        Vec p = kUpperLid.at(i / 6.0), n = kUpperLid.normal(i / 6.0);
        ellipsePath(cr, p.x - n.x * 8, p.y - n.y * 8, 2.2, 2.2);
        setColor(cr, pal::kWhite, 0.95);
        cairo_fill(cr);
      }
    }
  });
}

void drawLashes(cairo_t* cr, int variant) {
  const LashStyle& s = pick(kLashes, variant);
  forEachEye(cr, [&](int) {
    // With five lashes t takes 0.42, 0.56, 0.70, 0.84 and 0.98. A single lash goes straight to
    // 0.98, which also avoids dividing by zero.
    for (int i = 0; i < s.count; ++i) {
      // Lashes gather towards the outer corner and lean outwards, the longest at the corner.
      double t = 0.42 + 0.56 * (s.count == 1 ? 1 : double(i) / (s.count - 1));
      Vec p = kUpperLid.at(t), n = kUpperLid.normal(t);
      // A lash of length 15 comes out about 13.5 long at t 0.42 and 16.4 at t 0.98.
      double len = s.length * (0.75 + 0.35 * t);
      Vec tip{p.x + (-n.x * 0.6 + 0.55) * len, p.y + (-n.y) * len * 0.9};
      cairo_move_to(cr, p.x, p.y);
      cairo_curve_to(cr, p.x - n.x * len * 0.5, p.y - n.y * len * 0.5, tip.x - 2, tip.y - 2, tip.x, tip.y);
      strokeLine(cr, s.color, s.width);
      if (s.coloredTips) {
        static constexpr Color tips[] = {pal::kHotPink, pal::kOrange, pal::kYellow,
                                         pal::kGreen,   pal::kBlue,   pal::kPurple};
        ellipsePath(cr, tip.x, tip.y, 3.2, 3.2);
        setColor(cr, tips[i % 6]);
        cairo_fill(cr);
      }
    }
    if (s.lower) {
      for (int i = 0; i < 3; ++i) {
        // The lower lid curve starts at the outer corner, so these small values of t keep the
        // three lashes in its outer half.
        Vec p = kLowerLid.at(0.12 + 0.16 * i);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + 4, p.y - s.length * 0.45);
        strokeLine(cr, s.color, s.width * 0.7);
      }
    }
  });
}

// The crescent also covers the upper part of the eye opening, so painted after the whites and
// irises it would tint them.
void drawShadow(cairo_t* cr, int variant) {
  const ShadowStyle& s = pick(kShadows, variant);
  forEachEye(cr, [&](int) {
    // A crescent from below the lid up towards the brow, fading as it rises.
    cairo_new_path(cr);
    cairo_move_to(cr, -44, -4);
    cairo_curve_to(cr, -40, 30 + s.height, 40, 34 + s.height, 50, 10);
    cairo_curve_to(cr, 40, 0, -36, -10, -44, -4);
    cairo_close_path(cr);
    // The gradient grows with the crescent: at height 30 it runs from y 5 to 60 and reaches the
    // top colour at y 38.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 5, 0, 30 + s.height);
    cairo_pattern_add_color_stop_rgba(g, 0, s.lid.r, s.lid.g, s.lid.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, s.top.r, s.top.g, s.top.b, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, s.top.r, s.top.g, s.top.b, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (s.shimmer) {
      // These positions do not follow the height. At height 20 the middle of the arc would reach
      // only about y 40, below the star at 44.
      static constexpr Vec dots[] = {{-20, 34}, {-4, 44}, {14, 40}, {28, 30}, {6, 28}, {-12, 24}};
      for (Vec d : dots) {
        starPath(cr, d.x, d.y, 4, 1.6, 4);
        setColor(cr, pal::kWhite, 0.9);
        cairo_fill(cr);
      }
    }
  });
}

}  // namespace assets::face
