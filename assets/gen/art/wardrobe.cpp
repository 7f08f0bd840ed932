// Dresses, shoes and bracelets: each family is one drawing driven by its table of looks.
#include "art/wardrobe.h"

#include <cmath>

#include "art/canvas.h"
#include "art/palette.h"

namespace assets {
namespace {

// Draws one dress, pair of shoes or pair of bracelets per call onto a cairo context, in a grid
// where y grows upwards and the body axis is x 230. Each public function turns its variant into a
// row of a constant table, whose enums choose the shapes and whose colours and sizes feed them. A
// dress is layered from the skirt up, with skirt and bodice sharing one fill, print and outline
// step. Shoes and bracelets place a drawing made around a local origin on each side of the body.
// Paint order matters throughout, because later shapes cover the edges of earlier ones.
enum class Skirt { ALine, Tutu, Gown };
enum class Sleeves { Puff, Straps };
enum class Print { None, Dots, Flowers, Sparkles, Hearts, Rainbow, Stars, Sailor };

struct DressLook {
  Color main, trim;
  Skirt skirt;
  Sleeves sleeves;
  Print print;
  // A lower hemY means a longer skirt: from the waist at 392, 282 gives a tutu 110 long and 92 a
  // gown 300 long. The half-width is measured from x 230, so 150 spans 80 to 380, which has to fit
  // the box given to drawDress in wardrobe_assets.cpp.
  double hemY, hemHalfWidth;
  bool bow;
};
// Row order is the public numbering: variant 1 is the first row. Reordering rows changes which
// picture each usedress file holds.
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

// The outline is mirrored by hand about x 230 (190 with 270, 196 with 264), so a change on one
// side needs its twin. cairo_new_sub_path keeps any path already there, and leftovers would be
// filled along with the bodice.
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
  cairo_move_to(cr, 194, kWaistY + 4);
  cairo_line_to(cr, 266, kWaistY + 4);
  if (d.skirt == Skirt::Tutu) {
    cairo_curve_to(cr, 300, 360, 330, 320, 230 + hw, y);
    const int kPoints = 9;
    // Each step adds one tooth, going right to left. With hw 118 a tooth is 26.2 wide: the first
    // tip is at x 334.9, 16 below the hem, and the edge returns to hem height at 321.8. The ninth
    // ends exactly at 230 - hw, where the left side starts.
    for (int i = 1; i <= kPoints; ++i) {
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

// Expects the part's outline as the current path and uses it up. The extents are read first
// because cairo_clip clears the path, and they are taken per part, so skirt and bodice each get a
// pattern fitted to their own bounds.
void printOn(cairo_t* cr, const DressLook& d) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  cairo_clip(cr);
  setColor(cr, d.trim, 0.9);
  int row = 0;
  switch (d.print) {
    case Print::None:
      break;
    case Print::Rainbow: {
      static constexpr Color bands[] = {pal::kRed, pal::kOrange, pal::kYellow, pal::kGreen, pal::kBlue, pal::kPurple};
      double h = (y1 - y0) / 6;
      for (int i = 0; i < 6; ++i) {
        // Bands are stacked down from y1, the upper edge, so red is on top and purple at the hem
        // or waist.
        cairo_rectangle(cr, x0, y1 - (i + 1) * h, x1 - x0, h);
        setColor(cr, bands[i]);
        cairo_fill(cr);
      }
      break;
    }
    case Print::Sailor:
      // Stripes are measured up from the part's lowest point. On the bodice, which starts at 392,
      // they begin at 410, 424 and 438.
      for (double y = y0 + 18; y < y0 + 60; y += 14) cairo_rectangle(cr, x0, y, x1 - x0, 6);
      cairo_fill(cr);
      break;
    default:
      for (double y = y0 + 10; y < y1; y += 26, ++row) {
        // Odd rows shift by 13, half the 26 spacing, which staggers the motifs. Those cut by the
        // outline are trimmed by the clip.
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
  // The clip in printOn consumes the path and cairo_restore does not bring paths back, so a copy
  // is kept for the outline. Stroking after the print lets the line cover the cut edges of the
  // motifs.
  cairo_path_t* p = cairo_copy_path(cr);
  printOn(cr, d);
  cairo_new_path(cr);
  cairo_append_path(cr, p);
  cairo_path_destroy(p);
  // Near-white dresses take the factor 0.78 instead of 0.6: channels of 0.95 each sum to 2.85,
  // above the limit of 2.7.
  Color line = d.main.shade(d.main.r + d.main.g + d.main.b > 2.7 ? 0.78 : 0.6);
  strokeLine(cr, line, 3.5);
}

}  // namespace

void drawDress(cairo_t* cr, int variant) {
  // Wraps round the table: 1 gives index 0, 9 gives 0 again and 0 gives 7. Below 1 - kDressCount
  // the remainder would turn negative, so variant must not go lower.
  const DressLook& d = kDresses[(variant - 1 + kDressCount) % kDressCount];
  skirtPath(cr, d);
  fillDressPart(cr, d);
  if (d.skirt == Skirt::Gown || d.skirt == Skirt::ALine) {
    // A trim along the hem.
    cairo_move_to(cr, 230 - d.hemHalfWidth + 4, d.hemY + 6);
    // The trim follows the hem from just inside: it is 6 above it at the ends and 6.75 above in
    // the middle, where the hem sags by 12 and this curve lies 5.25 below hemY.
    cairo_curve_to(cr, 230 - d.hemHalfWidth * 0.5, d.hemY - 9, 230 + d.hemHalfWidth * 0.5, d.hemY - 9,
                   230 + d.hemHalfWidth - 4, d.hemY + 6);
    strokeLine(cr, d.trim, 6);
  }
  // Drawn after the skirt, whose top edge at 396 reaches 4 above the bodice's lower edge, so no
  // gap shows at the waist. The belt later covers the seam.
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
      cairo_curve_to(cr, 230 + side * 12, kWaistY + 18, 230 + side * 24, kWaistY + 12, 230 + side * 22, kWaistY + 2);
      cairo_curve_to(cr, 230 + side * 24, kWaistY - 10, 230 + side * 12, kWaistY - 14, 230, kWaistY + 2);
      fillOutlined(cr, d.trim, 2.5, d.trim.shade(0.65));
    }
    // The knot comes last to hide the point where both loops start and end.
    ellipsePath(cr, 230, kWaistY + 2, 5, 5);
    fillOutlined(cr, d.trim.shade(0.9), 2, d.trim.shade(0.6));
  }
}

namespace {

enum class ShoeKind { Sneaker, Flat, Boot, Sandal, MaryJane, RainBoot, Sparkly, Slipper };
struct ShoeLook {
  ShoeKind kind;
  Color main, accent;
};
const ShoeLook kShoes[kShoeCount] = {
    {ShoeKind::Sneaker, pal::kWhite, pal::kBlue},    {ShoeKind::Flat, pal::kPink, pal::kHotPink},
    {ShoeKind::Boot, pal::kWood, pal::kCream},       {ShoeKind::Sandal, pal::kOrange, pal::kYellow},
    {ShoeKind::MaryJane, pal::kRed, pal::kGold},     {ShoeKind::RainBoot, pal::kYellow, pal::kGreen},
    {ShoeKind::Sparkly, pal::kPurple, pal::kWhite},  {ShoeKind::Slipper, pal::kLavender, pal::kWhite},
};

void oneShoe(cairo_t* cr, const ShoeLook& s) {
  // Local space: the foot's centre at the origin, toes towards +x.
  double top = s.kind == ShoeKind::Boot ? 60 : s.kind == ShoeKind::RainBoot ? 74 : 10;
  if (top > 10) {
    roundedRectPath(cr, -4, top / 2 + 4, 32, top, 8);
    fillOutlined(cr, s.main, 3);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -26, -10);
  cairo_curve_to(cr, -30, 8, -20, 14, -8, 12);
  cairo_curve_to(cr, 10, 12, 30, 10, 30, -4);
  cairo_curve_to(cr, 30, -14, 10, -14, -26, -10);
  cairo_close_path(cr);
  fillOutlined(cr, s.main, 3);
  roundedRectPath(cr, 2, -12, 58, 6, 3);  // sole
  fillOutlined(cr, s.accent.shade(0.85), 2);
  // Only the decoration depends on the kind here; the foot and sole are already painted, so a kind
  // without a case would come out plain.
  switch (s.kind) {
    case ShoeKind::Sneaker:
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -6 + i * 7, 10);
        cairo_line_to(cr, -2 + i * 7, 0);
      }
      strokeLine(cr, s.accent, 3);
      break;
    case ShoeKind::Flat:
    case ShoeKind::Slipper:
      ellipsePath(cr, 18, 6, s.kind == ShoeKind::Slipper ? 10 : 6, s.kind == ShoeKind::Slipper ? 10 : 5);
      fillOutlined(cr, s.accent, 2);
      break;
    case ShoeKind::Sandal:
      for (double x : {-10.0, 10.0}) {
        cairo_move_to(cr, x, -8);
        cairo_line_to(cr, x + 4, 12);
      }
      strokeLine(cr, s.accent, 4);
      break;
    case ShoeKind::MaryJane:
      cairo_move_to(cr, -10, 12);
      cairo_line_to(cr, 8, 12);
      strokeLine(cr, s.main.shade(0.7), 4);
      ellipsePath(cr, 8, 12, 3.5, 3.5);
      fillOutlined(cr, s.accent, 1.5);
      break;
    case ShoeKind::Sparkly:
      for (Vec p : {Vec{-12, 2}, Vec{4, 6}, Vec{18, 0}}) {
        starPath(cr, p.x, p.y, 5, 2, 4);
        setColor(cr, s.accent);
        cairo_fill(cr);
      }
      break;
    case ShoeKind::Boot:
    case ShoeKind::RainBoot:
      roundedRectPath(cr, -4, top + 2, 34, 8, 4);
      fillOutlined(cr, s.accent, 2);
      break;
  }
  gloss(cr, 12, 4, 7, 3, 0.4);
}

}  // namespace

void drawShoes(cairo_t* cr, int variant) {
  const ShoeLook& s = kShoes[(variant - 1 + kShoeCount) % kShoeCount];
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, 230 + side * 27, 56);
    // The negative scale mirrors the left shoe, so the toes of both point outwards. Save and
    // restore keep one side's transform from adding to the other's.
    cairo_scale(cr, side, 1);
    oneShoe(cr, s);
    cairo_restore(cr);
  }
}

namespace {

enum class BraceletKind { Bangle, Beads, Charms, Pearls };
struct BraceletLook {
  BraceletKind kind;
  // Fills the bangle, the pearls or the charm hearts. Beads take their colours from the array in
  // drawBracelets instead, and the charms' chain is silver.
  Color color;
};
const BraceletLook kBracelets[kBraceletCount] = {
    {BraceletKind::Bangle, pal::kGold},
    {BraceletKind::Beads, pal::kRed},
    {BraceletKind::Charms, pal::kHotPink},
    {BraceletKind::Pearls, Color::hex(0xfaf3f0)},
};

}  // namespace

void drawBracelets(cairo_t* cr, int variant) {
  const BraceletLook& b = kBracelets[(variant - 1 + kBraceletCount) % kBraceletCount];
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, 230 + side * 92, 414);
    cairo_rotate(cr, side * -0.5);  // across the forearm
    static constexpr Color beads[] = {pal::kRed, pal::kOrange, pal::kYellow, pal::kGreen, pal::kBlue, pal::kPurple};
    switch (b.kind) {
      case BraceletKind::Bangle:
        ellipsePath(cr, 0, 0, 15, 6);
        cairo_set_line_width(cr, 6);
        strokeLine(cr, b.color.shade(0.7), 8);
        // The ellipse is laid again for a second stroke: 5 wide over 8 leaves a darker rim of 1.5
        // on either edge.
        ellipsePath(cr, 0, 0, 15, 6);
        strokeLine(cr, b.color, 5);
        break;
      case BraceletKind::Beads:
      case BraceletKind::Pearls:
        for (int i = 0; i < 6; ++i) {
          // Dividing by 5 puts six beads on the lower half of the ellipse with both ends included:
          // x runs -15, -12.1, -4.6, 4.6, 12.1, 15. The loop count must match the size of beads.
          double a = M_PI + i * M_PI / 5;
          ellipsePath(cr, 15 * std::cos(a), 6 * std::sin(a) - 1, 5, 5);
          fillOutlined(cr, b.kind == BraceletKind::Beads ? beads[i] : b.color, 1.5,
                       b.kind == BraceletKind::Beads ? beads[i].shade(0.6) : Color::hex(0xb9a9b6));
        }
        break;
      case BraceletKind::Charms:
        ellipsePath(cr, 0, 0, 15, 6);
        strokeLine(cr, pal::kSilver.shade(0.8), 3);
        for (int i = 0; i < 3; ++i) {
          heartPath(cr, -9 + i * 9, -9, 10);
          fillOutlined(cr, b.color, 1.5);
        }
        break;
    }
    cairo_restore(cr);
  }
}

}  // namespace assets
