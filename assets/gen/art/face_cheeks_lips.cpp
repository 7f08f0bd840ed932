// Brows, blusher and lips, each one drawing driven by its table of variants.
#include <cmath>

#include "art/curves.h"
#include "art/face_geometry.h"
#include "art/face_parts.h"
#include "art/palette.h"

namespace assets::face {
namespace {

// Brow shapes in eye space of the right eye: a centre line and the widths at its start, middle
// and end. 0 is the neutral brow.
struct BrowStyle {
  Bezier line;
  double w0, w1, w2;
  Color color;
};
constexpr Color kBrowBrown = Color::hex(0x5b3a29);
// Indexed by the variant itself, so its rows count from 0, while the first row of kBlush and kLips
// is variant 1.
constexpr BrowStyle kBrows[] = {
    {{{-30, 40}, {-14, 50}, {18, 52}, {40, 42}}, 4, 6, 3, Color::hex(0x7a5238)},  // neutral, soft
    {{{-32, 38}, {-10, 56}, {16, 64}, {42, 44}}, 7, 11, 3, kBrowBrown},           // high arch
    {{{-32, 46}, {-10, 48}, {18, 49}, {42, 46}}, 12, 12, 6, kBrowBrown},          // straight, bold
    {{{-30, 40}, {-20, 56}, {24, 58}, {40, 40}}, 9, 8, 6, kBrowBrown},            // round, soft
    {{{-32, 40}, {0, 48}, {20, 62}, {42, 50}}, 10, 9, 2, kBrowBrown},             // angled, lifted
};

struct BlushStyle {
  Color tint;
  double alpha;
  double rx, ry;
  int stickers;  // 0 none, 1 hearts, 2 stars
};
constexpr BlushStyle kBlush[] = {
    {Color::hex(0xff8fb8), 0.6, 34, 24, 0},  {Color::hex(0xffa060), 0.6, 34, 24, 0},
    {Color::hex(0xff5040), 0.55, 32, 22, 0}, {Color::hex(0xe040c0), 0.5, 36, 22, 0},
    {Color::hex(0xa01850), 0.5, 34, 22, 0},  {Color::hex(0xffcc33), 0.6, 38, 26, 0},
    {Color::hex(0xa070ff), 0.55, 34, 24, 0}, {Color::hex(0xe8101a), 0.45, 30, 20, 0},
    {Color::hex(0xff5fa2), 0.5, 32, 22, 1},  {Color::hex(0xff9a30), 0.5, 32, 22, 2},
};

struct LipStyle {
  Color color;
  bool glitter;
};
constexpr LipStyle kLips[] = {
    {Color::hex(0xf27c9a), false}, {Color::hex(0xe0202e), false}, {Color::hex(0xff6f59), false},
    {Color::hex(0xff2e93), false}, {Color::hex(0xa3195b), false}, {Color::hex(0xffa07a), false},
    {Color::hex(0x8e44ad), false}, {Color::hex(0xff8c00), false}, {Color::hex(0xc98b7a), false},
    {Color::hex(0x6c2a5c), false}, {Color::hex(0xe0b040), true},  {Color::hex(0x3d7bff), false},
};

template <class T, std::size_t N>
const T& pick(const T (&table)[N], int variant) {
  // Variant 1 is row 0 and numbers just outside the table wrap: with the 12 lip rows, 0 gives row
  // 11 and 13 gives row 0. N is unsigned, so the -1 from variant 0 becomes a huge value that
  // adding N brings back to N - 1.
  return table[(variant - 1 + N) % N];
}

// The lips, closed in a small smile, centred on the mouth point. Upper lip with a cupid's bow.
void upperLipPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -36, 2);
  cairo_curve_to(cr, -26, 12, -14, 18, -6, 15);
  cairo_curve_to(cr, -3, 14, -1, 11, 0, 11);
  cairo_curve_to(cr, 1, 11, 3, 14, 6, 15);
  cairo_curve_to(cr, 14, 18, 26, 12, 36, 2);
  // This lower edge and the top edge in lowerLipPath follow nearly the same line, 2 at the corners
  // and -1 in the middle. Move both, or the lips part.
  cairo_curve_to(cr, 20, 2, 10, -1, 0, -1);
  cairo_curve_to(cr, -10, -1, -20, 2, -36, 2);
  cairo_close_path(cr);
}
void lowerLipPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -35, 2);
  cairo_curve_to(cr, -20, 2, -10, -1, 0, -1);
  cairo_curve_to(cr, 10, -1, 20, 2, 35, 2);
  cairo_curve_to(cr, 26, -16, 12, -21, 0, -21);
  cairo_curve_to(cr, -12, -21, -26, -16, -35, 2);
  cairo_close_path(cr);
}
// Puts both lips into one path for a single fill. Each outline runs left to right along its top
// edge, so they wind the same way and a small overlap does not cut a hole.
void lipsPath(cairo_t* cr) {
  upperLipPath(cr);
  lowerLipPath(cr);
}

}  // namespace

void drawBrows(cairo_t* cr, int variant) {
  // Out-of-range numbers fall back to the neutral brow instead of wrapping. kBrowCount itself is a
  // valid index, so the table needs kBrowCount + 1 rows.
  const BrowStyle& s = kBrows[variant >= 0 && variant <= kBrowCount ? variant : 0];
  forEachEye(cr, [&](int) {
    taperedPath(cr, s.line, s.w0, s.w1, s.w2);
    fillOutlined(cr, s.color, 1.5, 0.8);
  });
}

void drawBlush(cairo_t* cr, int variant) {
  const BlushStyle& s = pick(kBlush, variant);
  forEachSide(cr, kCheek, [&](int) {
    // A soft round patch: even in the middle, fading only towards its edge.
    cairo_save(cr);
    // Squashes a circle of radius rx into an ellipse: 34 by 24 scales y by 0.71. It must come
    // before cairo_set_source, which fixes the gradient to the coordinates in force at that call.
    cairo_scale(cr, 1, s.ry / s.rx);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, s.rx);
    cairo_pattern_add_color_stop_rgba(p, 0, s.tint.r, s.tint.g, s.tint.b, s.alpha);
    // Up to 55% of the radius the patch loses just 15% of its strength, so 0.6 falls to 0.51 there
    // and then to 0 at the edge.
    cairo_pattern_add_color_stop_rgba(p, 0.55, s.tint.r, s.tint.g, s.tint.b, s.alpha * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, s.tint.r, s.tint.g, s.tint.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, s.rx, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Undone before the stickers so that hearts and stars keep their proportions.
    cairo_restore(cr);
    if (s.stickers == 1) {
      heartPath(cr, 6, 2, 20);
      fillOutlined(cr, s.tint, 1.5, 0.8);
    } else if (s.stickers == 2) {
      starPath(cr, 6, 2, 12, 5.5, 5);
      fillOutlined(cr, pal::kYellow, 1.5, 0.8);
    }
  });
}

void drawLipsBack(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, kMouth.x, kMouth.y);
  lipsPath(cr);
  fillOutlined(cr, Color::hex(0xe48a8c), 3, 0.7);
  cairo_move_to(cr, -34, 2);
  cairo_curve_to(cr, -18, 1, -8, -2, 0, -2);
  cairo_curve_to(cr, 8, -2, 18, 1, 34, 2);
  strokeLine(cr, Color::hex(0x8a3a44), 2.5);
  cairo_restore(cr);
}

void drawLips(cairo_t* cr, int variant) {
  const LipStyle& s = pick(kLips, variant);
  cairo_save(cr);
  cairo_translate(cr, kMouth.x, kMouth.y);
  lipsPath(cr);
  fillOutlined(cr, s.color, 2.5, 0.65);
  cairo_move_to(cr, -34, 2);
  cairo_curve_to(cr, -18, 1, -8, -2, 0, -2);
  cairo_curve_to(cr, 8, -2, 18, 1, 34, 2);
  strokeLine(cr, s.color.shade(0.5), 2.5);
  gloss(cr, 9, -11, 9, 3.5, 0.5);
  gloss(cr, -14, 9, 5, 2, 0.35);
  if (s.glitter) {
    static constexpr Vec dots[] = {{-22, 4}, {-10, -12}, {4, -16}, {18, -8}, {24, 6}, {-2, 10}};
    for (Vec d : dots) {
      starPath(cr, d.x, d.y, 3.5, 1.4, 4);
      setColor(cr, pal::kWhite, 0.95);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace assets::face

namespace assets::face {

// Paints in layers, so the iris follows the whites, the liner the iris, and the lip colour its
// back. The brows have a neutral 0; drawLips would wrap 0 to its last row, so it gets 1.
void drawDefaultFeatures(cairo_t* cr) {
  drawWhites(cr);
  drawIris(cr, 0);
  drawLiner(cr, 1);
  drawBrows(cr, 0);
  drawLipsBack(cr);
  drawLips(cr, 1);
}

}  // namespace assets::face
