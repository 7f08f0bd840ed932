// The icons of the makeup and wardrobe categories: each shows the thing it changes.
#include <cmath>

#include "art/curves.h"
#include "art/icons.h"
#include "art/palette.h"

namespace assets::icon {
namespace {
// Draws small category icons around the origin with y up, stacking simple shapes from back to
// front. Most shapes are built as a path and passed to one helper that fills and outlines them,
// which gives the set a common line colour and weight. Details made only of lines are stroked
// directly. Icons that rotate or shift the context save it first and restore it before returning,
// so a caller's transform survives.
constexpr Color kLine = Color::hex(0x6a4a8a);
void part(cairo_t* cr, Color c) {
  fillOutlined(cr, c, 2.5, kLine);
}
// The curves peak at 0.975 of h, since their control points sit at 1.3 h: for h 15 the lid is
// about 14.6 high.
void almond(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, -w, 0);
  cairo_curve_to(cr, -w * 0.5, h * 1.3, w * 0.5, h * 1.3, w, 0);
  cairo_curve_to(cr, w * 0.5, -h * 1.3, -w * 0.5, -h * 1.3, -w, 0);
  cairo_close_path(cr);
}
}  // namespace

void eyeShadow(cairo_t* cr) {
  roundedRectPath(cr, 0, 0, 52, 40, 9);
  part(cr, pal::kCream);
  static constexpr Color pans[] = {pal::kPink, pal::kPurple, pal::kBlue, pal::kGold};
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the quotient the row, so the order is top left, top
    // right, bottom left, bottom right.
    ellipsePath(cr, (i % 2 ? 12 : -12), (i / 2 ? -9 : 9), 9, 7);
    part(cr, pans[i]);
  }
}

void eyeLiner(cairo_t* cr) {
  cairo_save(cr);
  cairo_rotate(cr, -0.7);
  roundedRectPath(cr, 4, 0, 44, 12, 5);
  part(cr, pal::kPurple);
  cairo_new_path(cr);
  cairo_move_to(cr, -18, 6);
  cairo_line_to(cr, -30, 0);
  cairo_line_to(cr, -18, -6);
  cairo_close_path(cr);
  part(cr, Color::hex(0x2a1a38));
  // Ends the rotation so that the lid line is drawn upright. The pencil tip at (-30, 0) has turned
  // to about (-23, 19), close to where that line starts.
  cairo_restore(cr);
  cairo_move_to(cr, -26, 18);
  cairo_curve_to(cr, -14, 26, 4, 28, 20, 18);
  strokeLine(cr, Color::hex(0x2a1a38), 4);
}

void eyeBrow(cairo_t* cr) {
  // The three widths make the brow fullest in the middle and thinnest at its right end.
  taperedPath(cr, {{-24, 10}, {-10, 26}, {12, 28}, {26, 12}}, 6, 10, 3);
  part(cr, Color::hex(0x6b4226));
  cairo_save(cr);
  cairo_translate(cr, 0, -12);
  almond(cr, 18, 8);
  part(cr, pal::kWhite);
  ellipsePath(cr, 0, 0, 6, 6);
  part(cr, Color::hex(0x6b4226));
  cairo_restore(cr);
}

void eyeBall(cairo_t* cr) {
  almond(cr, 27, 15);
  part(cr, pal::kWhite);
  // With its outline the iris reaches 14.25 from the centre, just inside the white, so no clip is
  // needed.
  ellipsePath(cr, 0, 0, 13, 13);
  part(cr, pal::kBlue);
  ellipsePath(cr, 0, 0, 6, 6);
  setColor(cr, Color::hex(0x24142e));
  cairo_fill(cr);
  gloss(cr, 4, 5, 3, 3, 0.95);
}

void mascara(cairo_t* cr) {
  cairo_save(cr);
  cairo_rotate(cr, 0.7);
  roundedRectPath(cr, -10, 0, 30, 14, 6);
  part(cr, pal::kHotPink);
  cairo_move_to(cr, 5, 0);
  cairo_line_to(cr, 22, 0);
  strokeLine(cr, kLine, 3);
  // The bristles are gathered in one path and stroked together after the loop.
  for (int i = 0; i < 5; ++i) {
    double x = 14 + i * 3;
    cairo_move_to(cr, x, -6);
    cairo_line_to(cr, x, 6);
  }
  strokeLine(cr, Color::hex(0x2a1a38), 2.5);
  cairo_restore(cr);
  for (int i = 0; i < 4; ++i) {
    // The roots are 7 apart and the tips 8, so the lashes fan out slightly.
    cairo_move_to(cr, -22 + i * 7, -14);
    cairo_line_to(cr, -26 + i * 8, -26);
  }
  strokeLine(cr, Color::hex(0x2a1a38), 3);
}

void comb(cairo_t* cr) {
  roundedRectPath(cr, 0, 10, 54, 14, 6);
  part(cr, pal::kYellow);
  for (int i = 0; i < 8; ++i) {
    // The teeth rise to y 5 and the back starts at 3, so they overlap by 2. A step of 6.6 spreads
    // eight teeth from x -23 to about 23.
    roundedRectPath(cr, -23 + i * 6.6, -6, 4, 22, 2);
    part(cr, pal::kYellow);
  }
}

void earring(cairo_t* cr) {
  // An arc is joined by a line to any current point, so the path is cleared first. The ring ends
  // at y 6, where the link begins.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 14, 8, 0, 2 * M_PI);
  strokeLine(cr, pal::kGold.shade(0.7), 4);
  cairo_move_to(cr, 0, 6);
  cairo_line_to(cr, 0, -2);
  strokeLine(cr, pal::kGold.shade(0.7), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -2);
  cairo_line_to(cr, 12, -14);
  cairo_line_to(cr, 0, -28);
  cairo_line_to(cr, -12, -14);
  cairo_close_path(cr);
  part(cr, pal::kTeal);
  gloss(cr, -3, -12, 3, 5, 0.7);
}

void blusher(cairo_t* cr) {
  ellipsePath(cr, -6, -6, 22, 18);
  part(cr, pal::kCream);
  ellipsePath(cr, -6, -6, 15, 12);
  part(cr, pal::kPink);
  cairo_save(cr);
  // The brush is built upright around its own origin and then tilted; its bristles are drawn after
  // the handle to cover the joint.
  cairo_translate(cr, 14, 12);
  cairo_rotate(cr, 0.8);
  roundedRectPath(cr, 0, -10, 8, 26, 3);
  part(cr, pal::kWood);
  ellipsePath(cr, 0, 8, 9, 12);
  part(cr, pal::kRose);
  cairo_restore(cr);
}

void lipstick(cairo_t* cr) {
  roundedRectPath(cr, 0, -14, 24, 24, 4);
  part(cr, pal::kGold);
  roundedRectPath(cr, 0, 3, 18, 12, 2);
  part(cr, pal::kSilver);
  // The stick starts at y 8, one unit below the top of the silver collar, and its top slants from
  // 22 to 30.
  cairo_new_path(cr);
  cairo_move_to(cr, -8, 8);
  cairo_line_to(cr, -8, 22);
  cairo_line_to(cr, 8, 30);
  cairo_line_to(cr, 8, 8);
  cairo_close_path(cr);
  part(cr, pal::kRed);
}

void dress(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -9, 26);
  cairo_line_to(cr, -12, 6);
  cairo_line_to(cr, -26, -24);
  cairo_curve_to(cr, -8, -30, 8, -30, 26, -24);
  cairo_line_to(cr, 12, 6);
  cairo_line_to(cr, 9, 26);
  cairo_curve_to(cr, 4, 20, -4, 20, -9, 26);
  cairo_close_path(cr);
  part(cr, pal::kPink);
  // The sash is 26 wide, just over the 24 of the waist, so it hides the corner where the skirt
  // begins.
  roundedRectPath(cr, 0, 6, 26, 6, 3);
  part(cr, pal::kWhite);
}

void drum(cairo_t* cr) {
  roundedRectPath(cr, 0, -6, 48, 30, 4);
  part(cr, pal::kRed);
  // Centred on the top edge of the shell at y 9, so the ellipse turns that flat edge into a round
  // drumhead.
  ellipsePath(cr, 0, 9, 24, 8);
  part(cr, pal::kCream);
  for (double x : {-14.0, 0.0, 14.0}) {
    cairo_move_to(cr, x, 3);
    cairo_line_to(cr, x, -18);
  }
  strokeLine(cr, pal::kSilver, 3);
  // Two separate segments share one path, so a single stroke draws both sticks.
  cairo_move_to(cr, -8, 16);
  cairo_line_to(cr, -24, 30);
  cairo_move_to(cr, 8, 16);
  cairo_line_to(cr, 24, 30);
  strokeLine(cr, pal::kWood.shade(0.7), 5);
}

void shoe(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -24, -10);
  cairo_curve_to(cr, -26, 6, -20, 16, -10, 16);
  cairo_curve_to(cr, -4, 6, 6, 4, 26, -2);
  cairo_curve_to(cr, 30, -8, 28, -14, 20, -14);
  cairo_line_to(cr, -24, -14);
  cairo_close_path(cr);
  part(cr, pal::kPurple);
  // The sole spans y -18 to -12 and covers the flat lower edge of the shoe at -14.
  roundedRectPath(cr, 0, -15, 54, 6, 3);
  part(cr, pal::kLavender);
  starPath(cr, 4, 0, 6, 2.5, 5);
  part(cr, pal::kYellow);
}

void bracelet(cairo_t* cr) {
  static constexpr Color beads[] = {pal::kRed,  pal::kOrange, pal::kYellow,  pal::kGreen,
                                    pal::kBlue, pal::kPurple, pal::kHotPink, pal::kTeal};
  // Eight steps of 45 degrees close the ring. Neighbouring centres are about 13.8 apart, so beads
  // of radius 7 just touch; the loop count must match the colour table.
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    ellipsePath(cr, 18 * std::cos(a), 18 * std::sin(a), 7, 7);
    part(cr, beads[i]);
  }
}

void hairBow(cairo_t* cr) {
  drawBow(cr, 0, 0, 28, 0, pal::kHotPink);
}

}  // namespace assets::icon
