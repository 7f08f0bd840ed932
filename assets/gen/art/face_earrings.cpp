// Earrings: ten pairs, one drawing per kind, hung from both ear lobes.
#include <cmath>

#include "art/face_geometry.h"
#include "art/face_parts.h"
#include "art/palette.h"

namespace assets::face {
namespace {

// Draws a matching pair of earrings, picked by number from a table. drawEarrings has forEachSide
// run drawOne for both lobes, with the lobe as the origin, so the ornaments hang towards negative
// y. Several kinds draw a hook first and start the ornament where it ends, so the hook length and
// the offsets in such a branch belong together.
enum class Kind { Stud, Pearl, Hoop, Star, Heart, Cherries, Flower, Crystal, Beads };
struct EarringStyle {
  Kind kind;
  Color color;
  // Radius for a stud, hoop, cherry or bead; other kinds scale their own proportions from it.
  double size;
};
constexpr EarringStyle kEarrings[] = {
    {Kind::Stud, pal::kGold, 9},    {Kind::Pearl, Color::hex(0xfaf3f0), 10}, {Kind::Hoop, pal::kGold, 22},
    {Kind::Hoop, pal::kSilver, 16}, {Kind::Star, pal::kYellow, 14},          {Kind::Heart, pal::kHotPink, 16},
    {Kind::Cherries, pal::kRed, 8}, {Kind::Flower, pal::kBlue, 12},          {Kind::Crystal, pal::kTeal, 12},
    {Kind::Beads, pal::kPurple, 6},
};

constexpr Vec kLobe{kEar.x + 4, kEar.y - 31};

void hook(cairo_t* cr, double length) {
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0, -length);
  strokeLine(cr, pal::kGold.shade(0.8), 2.5);
}

void drawOne(cairo_t* cr, const EarringStyle& e) {
  const double s = e.size;
  switch (e.kind) {
    case Kind::Stud:
      ellipsePath(cr, 0, 0, s, s);
      fillOutlined(cr, e.color, 2);
      gloss(cr, -3, 3, 3, 3);
      break;
    case Kind::Pearl:
      hook(cr, 10);
      // The top of the pearl meets the hook's end at -10: with s 10 the centre is at -20.
      ellipsePath(cr, 0, -10 - s, s * 0.9, s);
      fillOutlined(cr, e.color, 2, Color::hex(0xb9a9b6));
      gloss(cr, -3, -7 - s, 3.5, 3.5, 0.9);
      break;
    case Kind::Hoop:
      cairo_new_path(cr);
      cairo_arc(cr, 0, -s, s, 0, 2 * M_PI);
      strokeLine(cr, e.color.shade(0.7), 6.5);
      // The ring is laid twice, 4 wide over 6.5, which leaves a darker edge of 1.25 on both sides.
      cairo_arc(cr, 0, -s, s, 0, 2 * M_PI);
      strokeLine(cr, e.color, 4);
      break;
    case Kind::Star:
      hook(cr, 6);
      starPath(cr, 0, -6 - s, s, s * 0.45, 5);
      fillOutlined(cr, e.color, 2);
      break;
    case Kind::Heart:
      hook(cr, 8);
      heartPath(cr, 0, -8 - s * 0.6, s * 1.4);
      fillOutlined(cr, e.color, 2);
      gloss(cr, -4, -6 - s * 0.4, 3, 2);
      break;
    case Kind::Cherries:
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, -2, -8, -8, -14, -9, -20);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, 2, -8, 8, -14, 9, -18);
      strokeLine(cr, Color::hex(0x3c8c2c), 2.5);
      for (double x : {-9.0, 9.0}) {
        // The right cherry hangs 2 higher because its stalk ends at -18, not -20. With s 8 the
        // centres are at -26.4 and -24.4.
        ellipsePath(cr, x, -20 - s * 0.8 + (x > 0 ? 2 : 0), s, s);
        fillOutlined(cr, e.color, 2);
        gloss(cr, x - 2.5, -18 - s * 0.8, 2.5, 2.5);
      }
      break;
    case Kind::Flower:
      flowerPath(cr, 0, -2, s * 1.6, 5);
      fillOutlined(cr, e.color, 1.5);
      ellipsePath(cr, 0, -2, s * 0.4, s * 0.4);
      fillOutlined(cr, pal::kYellow, 1.5);
      break;
    case Kind::Crystal:
      hook(cr, 8);
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -8);
      cairo_line_to(cr, s * 0.7, -8 - s);
      cairo_line_to(cr, 0, -8 - s * 3.2);
      cairo_line_to(cr, -s * 0.7, -8 - s);
      cairo_close_path(cr);
      fillOutlined(cr, e.color, 2);
      cairo_move_to(cr, -1.5, -12);
      cairo_line_to(cr, -3, -8 - s * 1.6);
      strokeLine(cr, pal::kWhite, 2, 0.8);
      break;
    case Kind::Beads: {
      static constexpr Color beads[] = {pal::kHotPink, pal::kYellow, pal::kBlue, pal::kGreen};
      hook(cr, 4);
      for (int i = 0; i < 4; ++i) {
        // Beads are 1.9 * s apart, a little less than their diameter, so they overlap: with s 6
        // the centres are at -10, -21.4, -32.8 and -44.2.
        ellipsePath(cr, 0, -4 - s - i * s * 1.9, s, s);
        fillOutlined(cr, beads[i], 1.5);
      }
      break;
    }
  }
}

}  // namespace

void drawEarrings(cairo_t* cr, int variant) {
  const EarringStyle& e = kEarrings[(variant - 1 + kEarringCount) % kEarringCount];
  forEachSide(cr, kLobe, [&](int) { drawOne(cr, e); });
}

}  // namespace assets::face
