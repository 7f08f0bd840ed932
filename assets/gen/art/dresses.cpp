// Dresses: one drawing driven by a table of looks (cut, sleeves, print, length).
#include <cmath>

#include "art/canvas.h"
#include "art/palette.h"
#include "art/wardrobe.h"

namespace assets {
namespace {

// Paints one dress, chosen by number, from a table row that fixes its cut, sleeves, print and hem.
// drawDress works from back to front: skirt, hem trim, bodice, sleeves, belt and bow. The path
// functions leave their outline as the context's current path, and fillDressPart fills that path,
// has printOn decorate it and strokes it last, so a path must be built right before it is filled.
// Coordinates are fixed around the centre line x = 230, and y grows upwards.
enum class Skirt { ALine, Tutu, Gown };
enum class Sleeves { Puff, Straps };
enum class Print { None, Dots, Flowers, Sparkles, Hearts, Rainbow, Stars, Sailor };

struct DressLook {
  Color main, trim;
  Skirt skirt;
  Sleeves sleeves;
  Print print;
  // The hem lies below the waist at y 392, so a smaller hemY means a longer skirt: the tutu at 282
  // drops 110 units, the red gown at 92 drops 300.
  double hemY, hemHalfWidth;
  bool bow;
};
const DressLook kDresses[kDressCount] = {
    {pal::kPink, pal::kWhite, Skirt::ALine, Sleeves::Puff, Print::Dots, 232, 98, true},
    {pal::kYellow, pal::kOrange, Skirt::ALine, Sleeves::Straps, Print::Flowers, 226, 104, false},
    {pal::kBlue, pal::kWhite, Skirt::ALine, Sleeves::Puff, Print::Sailor, 246, 88, true},
    {pal::kPurple, pal::kLavender, Skirt::Tutu, Sleeves::Straps, Print::Sparkles, 282, 118, false},
    {pal::kGreen, pal::kMint, Skirt::ALine, Sleeves::Puff, Print::Hearts, 228, 100, false},
    {pal::kRed, pal::kGold, Skirt::Gown, Sleeves::Puff, Print::None, 92, 150, true},
    {pal::kWhite, pal::kPink, Skirt::ALine, Sleeves::Straps, Print::Rainbow, 236, 96, false},
    {Color::hex(0x2b3a8c), pal::kGold, Skirt::Gown, Sleeves::Puff, Print::Stars, 150, 130, false},
};

constexpr double kWaistY = 392, kTopY = 480;

void bodicePath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 190, kTopY);
  cairo_curve_to(cr, 205, kTopY + 2, 212, kTopY - 14, 230, kTopY - 14);
  cairo_curve_to(cr, 248, kTopY - 14, 255, kTopY + 2, 270, kTopY);
  cairo_curve_to(cr, 268, 450, 264, 420, 264, kWaistY);
  cairo_line_to(cr, 196, kWaistY);
  cairo_curve_to(cr, 196, 420, 192, 450, 190, kTopY);
  cairo_close_path(cr);
}

void skirtPath(cairo_t* cr, const DressLook& d) {
  const double hw = d.hemHalfWidth, y = d.hemY;
  cairo_new_sub_path(cr);
  // Starts 4 above the waist so that the bodice, painted later, overlaps the skirt and no gap
  // opens between them.
  cairo_move_to(cr, 194, kWaistY + 4);
  cairo_line_to(cr, 266, kWaistY + 4);
  if (d.skirt == Skirt::Tutu) {
    cairo_curve_to(cr, 300, 360, 330, 320, 230 + hw, y);
    const int kPoints = 9;
    for (int i = 1; i <= kPoints; ++i) {
      // Teeth from right to left: with hw 118 the first one dips 16 below the hem at x 334.9 and
      // comes back up at 321.8. The ninth ends at 230 - hw, just where the closing curve starts.
      double x = 230 + hw - 2 * hw * i / kPoints, xm = x + hw / kPoints;
      cairo_line_to(cr, xm, y - 16);
      cairo_line_to(cr, x, y);
    }
    cairo_curve_to(cr, 130, 320, 160, 360, 194, kWaistY + 4);
  } else {
    cairo_curve_to(cr, 275, 340, 230 + hw * 0.85, y + 60, 230 + hw, y);
    cairo_curve_to(cr, 230 + hw * 0.5, y - 16, 230 - hw * 0.5, y - 16, 230 - hw, y);
    cairo_curve_to(cr, 230 - hw * 0.85, y + 60, 185, 340, 194, kWaistY + 4);
  }
  cairo_close_path(cr);
}

void printOn(cairo_t* cr, const DressLook& d) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  // Clipping uses up the current path, so its extents are read before this. The restore at the end
  // lifts the clip but does not bring the path back.
  cairo_clip(cr);
  setColor(cr, d.trim, 0.9);
  int row = 0;
  switch (d.print) {
    case Print::None:
      break;
    case Print::Rainbow: {
      static constexpr Color bands[] = {pal::kRed,   pal::kOrange, pal::kYellow,
                                        pal::kGreen, pal::kBlue,   pal::kPurple};
      double h = (y1 - y0) / 6;
      for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, x0, y1 - (i + 1) * h, x1 - x0, h);
        setColor(cr, bands[i]);
        cairo_fill(cr);
      }
      break;
    }
    case Print::Sailor:
      for (double y = y0 + 18; y < y0 + 60; y += 14) cairo_rectangle(cr, x0, y, x1 - x0, 6);
      cairo_fill(cr);
      break;
    default:
      // Rows lie 26 apart and odd rows shift by 13, which staggers the pattern. One fill follows
      // both loops, so the shape helpers must add to the path and not clear it.
      for (double y = y0 + 10; y < y1; y += 26, ++row) {
        for (double x = x0 + (row % 2) * 13; x < x1; x += 26) {
          if (d.print == Print::Dots) ellipsePath(cr, x, y, 4.5, 4.5);
          if (d.print == Print::Flowers) flowerPath(cr, x, y, 9, 5);
          if (d.print == Print::Sparkles) starPath(cr, x, y, 6, 2, 4);
          if (d.print == Print::Hearts) heartPath(cr, x, y, 11);
          if (d.print == Print::Stars) starPath(cr, x, y, 7, 3, 5);
        }
      }
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
}

void fillDressPart(cairo_t* cr, const DressLook& d) {
  setColor(cr, d.main);
  cairo_fill_preserve(cr);
  // printOn consumes the path, and the outline must go over the print, so a copy is kept, put back
  // and then freed.
  cairo_path_t* p = cairo_copy_path(cr);
  printOn(cr, d);
  cairo_new_path(cr);
  cairo_append_path(cr, p);
  cairo_path_destroy(p);
  Color line = d.main.shade(d.main.r + d.main.g + d.main.b > 2.7 ? 0.78 : 0.6);
  strokeLine(cr, line, 3.5);
}

}  // namespace

void drawDress(cairo_t* cr, int variant) {
  // Wraps out-of-range numbers: 0 gives the last row and kDressCount + 1 the first. The sum must
  // not be negative, so variant has to be at least 1 - kDressCount.
  const DressLook& d = kDresses[(variant - 1 + kDressCount) % kDressCount];
  skirtPath(cr, d);
  fillDressPart(cr, d);
  if (d.skirt == Skirt::Gown || d.skirt == Skirt::ALine) {
    // A trim along the hem.
    cairo_move_to(cr, 230 - d.hemHalfWidth + 4, d.hemY + 6);
    cairo_curve_to(cr, 230 - d.hemHalfWidth * 0.5, d.hemY - 9, 230 + d.hemHalfWidth * 0.5, d.hemY - 9,
                   230 + d.hemHalfWidth - 4, d.hemY + 6);
    strokeLine(cr, d.trim, 6);
  }
  bodicePath(cr);
  fillDressPart(cr, d);
  for (int side : {-1, 1}) {
    if (d.sleeves == Sleeves::Puff) {
      ellipsePath(cr, 230 + side * 44, kTopY - 10, 24, 19);
      fillOutlined(cr, d.main, 3.5, d.main.shade(0.7));
      gloss(cr, 230 + side * 40, kTopY - 4, 8, 5, 0.35);
    } else {
      roundedRectPath(cr, 230 + side * 30, kTopY + 2, 10, 16, 4);
      fillOutlined(cr, d.trim, 2.5, d.trim.shade(0.7));
    }
  }
  // Belt at the waist, and a bow on some.
  roundedRectPath(cr, 230, kWaistY + 2, 74, 10, 4);
  fillOutlined(cr, d.trim, 2.5, d.trim.shade(0.7));
  if (d.bow) {
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 230, kWaistY + 2);
      cairo_curve_to(cr, 230 + side * 12, kWaistY + 18, 230 + side * 24, kWaistY + 12, 230 + side * 22,
                     kWaistY + 2);
      cairo_curve_to(cr, 230 + side * 24, kWaistY - 10, 230 + side * 12, kWaistY - 14, 230, kWaistY + 2);
      fillOutlined(cr, d.trim, 2.5, d.trim.shade(0.65));
    }
    // The knot goes on last to hide the point where the two loops meet.
    ellipsePath(cr, 230, kWaistY + 2, 5, 5);
    fillOutlined(cr, d.trim.shade(0.9), 2, d.trim.shade(0.6));
  }
}

}  // namespace assets
