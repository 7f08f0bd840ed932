// The badge and the navigation, sound and menu icons.
#include <cmath>

#include "art/icons.h"
#include "art/palette.h"

namespace assets {
namespace {
// Draws a round badge and a set of icons on a cairo context, in coordinates centred on the origin
// with y pointing up. Many closed shapes end in whiteFill and so share one body colour and
// outline, while the round arrows stroke each arc twice to get a matching rim. Callers place and
// scale an icon through the context's matrix. arrowLeft reuses arrowRight that way, and both
// speaker icons start from speakerBody.
constexpr Color kIconInk = pal::kWhite;
void whiteFill(cairo_t* cr) {
  fillOutlined(cr, kIconInk, 3, Color::hex(0x6a4a8a));
}
}  // namespace

// The white disc has radius r - 2 and the coloured face r - 7, which leaves a white ring 5 units
// wide, so r must be above 7.
void drawBadge(cairo_t* cr, double r, Color face) {
  ellipsePath(cr, 0, 0, r - 2, r - 2);
  dropShadow(cr, 2, -3, 0.22);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  ellipsePath(cr, 0, 0, r - 7, r - 7);
  fillLitFromAbove(cr, face, r, -r);
  strokeLine(cr, face.shade(0.65), 2.5);
  gloss(cr, -r * 0.25, r * 0.42, r * 0.42, r * 0.2, 0.35);
}

namespace icon {

void gear(cairo_t* cr) {
  cairo_new_path(cr);
  const int kTeeth = 8;
  for (int i = 0; i < kTeeth * 4; ++i) {
    double a = i * M_PI * 2 / (kTeeth * 4);
    // Points share a radius in pairs: i = 0 and 1 lie at 27 and form a tooth's tip, i = 2 and 3
    // lie at 19 and form the gap after it.
    double r = (i / 2) % 2 ? 19 : 27;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  ellipsePath(cr, 0, 0, 8, 8);
  // Even-odd filling leaves an area inside two outlines empty, which is what turns the inner
  // circle into a hole.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  whiteFill(cr);
  // The fill rule belongs to the context and is not saved here, so cairo's default is put back;
  // otherwise later fills would be even-odd too.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void house(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 26);
  cairo_line_to(cr, 27, 2);
  cairo_line_to(cr, 19, 2);
  cairo_line_to(cr, 19, -22);
  cairo_line_to(cr, -19, -22);
  cairo_line_to(cr, -19, 2);
  cairo_line_to(cr, -27, 2);
  cairo_close_path(cr);
  whiteFill(cr);
  roundedRectPath(cr, 0, -11, 12, 22, 4);
  fillOutlined(cr, pal::kOrange, 2);
}

void refresh(cairo_t* cr) {
  // The first pass draws the upper arc with its head at the left end, and the second repeats it
  // turned by half a circle.
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    cairo_rotate(cr, half * M_PI);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 19, 0.35, M_PI - 0.35);
    // A stroke 11 wide under one 7 wide leaves a dark rim of (11 - 7) / 2 = 2 units on each side.
    strokeLine(cr, Color::hex(0x6a4a8a), 11);
    cairo_arc(cr, 0, 0, 19, 0.35, M_PI - 0.35);
    strokeLine(cr, kIconInk, 7);
    // Arrow head at the end of the arc.
    double a = M_PI - 0.35;
    Vec e{19 * std::cos(a), 19 * std::sin(a)};
    cairo_move_to(cr, e.x - 11, e.y + 2);
    cairo_line_to(cr, e.x + 1, e.y - 12);
    cairo_line_to(cr, e.x + 10, e.y + 3);
    cairo_close_path(cr);
    whiteFill(cr);
    cairo_restore(cr);
  }
}

namespace {
void speakerBody(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -24, -9);
  cairo_line_to(cr, -12, -9);
  cairo_line_to(cr, 4, -22);
  cairo_line_to(cr, 4, 22);
  cairo_line_to(cr, -12, 9);
  cairo_line_to(cr, -24, 9);
  cairo_close_path(cr);
  whiteFill(cr);
}
}  // namespace

void speaker(cairo_t* cr) {
  speakerBody(cr);
  for (double r : {12.0, 22.0}) {
    // Without a fresh path, cairo_arc would add a straight line from the current point to the
    // start of the arc.
    cairo_new_path(cr);
    cairo_arc(cr, 4, 0, r, -0.8, 0.8);
    strokeLine(cr, kIconInk, 5);
  }
}

void speakerMuted(cairo_t* cr) {
  speakerBody(cr);
  cairo_move_to(cr, 11, -10);
  cairo_line_to(cr, 27, 10);
  cairo_move_to(cr, 11, 10);
  cairo_line_to(cr, 27, -10);
  strokeLine(cr, Color::hex(0xd7263d), 6);
}

void arrowRight(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -24, 8);
  cairo_line_to(cr, 2, 8);
  cairo_line_to(cr, 2, 22);
  cairo_line_to(cr, 26, 0);
  cairo_line_to(cr, 2, -22);
  cairo_line_to(cr, 2, -8);
  cairo_line_to(cr, -24, -8);
  cairo_close_path(cr);
  whiteFill(cr);
}

void arrowLeft(cairo_t* cr) {
  cairo_save(cr);
  // Mirroring x keeps both arrows identical in shape; the restore stops the flip from reaching
  // later drawing.
  cairo_scale(cr, -1, 1);
  arrowRight(cr);
  cairo_restore(cr);
}

void replay(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 21, 0.9, 2 * M_PI - 0.2);
  strokeLine(cr, Color::hex(0x6a4a8a), 10);
  cairo_arc(cr, 0, 0, 21, 0.9, 2 * M_PI - 0.2);
  strokeLine(cr, kIconInk, 6);
  // The head sits on the arc's start, about (13, 16), and points down into the gap between the
  // angles 0.9 and -0.2, so the turn reads as clockwise.
  cairo_move_to(cr, 21 * std::cos(0.9) - 9, 21 * std::sin(0.9) + 8);
  cairo_line_to(cr, 21 * std::cos(0.9) + 10, 21 * std::sin(0.9) + 6);
  cairo_line_to(cr, 21 * std::cos(0.9) + 2, 21 * std::sin(0.9) - 11);
  cairo_close_path(cr);
  whiteFill(cr);
  cairo_move_to(cr, -6, 10);
  cairo_line_to(cr, 10, 0);
  cairo_line_to(cr, -6, -10);
  cairo_close_path(cr);
  whiteFill(cr);
}

void moreGrid(cairo_t* cr) {
  static constexpr Color c[] = {pal::kYellow, pal::kPink, pal::kMint, pal::kSky};
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the quotient the row: i = 0 is top left at (-11, 11), i =
    // 3 bottom right at (11, -11). Centres 22 apart leave 4 units between tiles of 18.
    roundedRectPath(cr, (i % 2 ? 11 : -11), (i / 2 ? -11 : 11), 18, 18, 5);
    fillOutlined(cr, c[i], 2.5, Color::hex(0x6a4a8a));
  }
}

void palette(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -4, 26);
  cairo_curve_to(cr, 22, 28, 32, 8, 26, -8);
  cairo_curve_to(cr, 22, -20, 8, -14, 6, -22);
  cairo_curve_to(cr, 4, -30, -26, -26, -28, -2);
  cairo_curve_to(cr, -30, 14, -20, 25, -4, 26);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kCream, 3, Color::hex(0x8a5a3c));
  static constexpr Color dots[] = {pal::kHotPink, pal::kPurple, pal::kBlue, pal::kYellow, pal::kRed};
  static constexpr Vec at[] = {{-14, 12}, {2, 16}, {16, 6}, {-18, -6}, {-4, -12}};
  // Colours and positions are paired by index, so both lists must keep as many entries as the loop
  // counts.
  for (int i = 0; i < 5; ++i) {
    ellipsePath(cr, at[i].x, at[i].y, 5.5, 5.5);
    fillOutlined(cr, dots[i], 1.5);
  }
  // The thumb hole is painted white on top of the cream body, not cut out of it.
  ellipsePath(cr, 12, -8, 4, 4);
  setColor(cr, Color::hex(0xffffff));
  cairo_fill(cr);
}

}  // namespace icon
}  // namespace assets
