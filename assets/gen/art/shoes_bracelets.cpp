// Shoes and bracelets: each family is one drawing driven by its table of looks.
#include <cmath>

#include "art/canvas.h"
#include "art/palette.h"
#include "art/wardrobe.h"

namespace assets {

namespace {

// Draws pairs of shoes and bracelets on the dress-up figure, choosing each look from a table by
// variant number. drawShoes and drawBracelets wrap the variant into their table, then draw the
// item once on each side of the body's middle line at x = 230. oneShoe shares its foot, sole and
// gloss between all kinds and switches on the kind for the details, while the bracelet kinds are
// drawn inside the loop itself. Colours come mostly from the look, so a recoloured item needs only
// a table change.
enum class ShoeKind { Sneaker, Flat, Boot, Sandal, MaryJane, RainBoot, Sparkly, Slipper };
struct ShoeLook {
  ShoeKind kind;
  Color main, accent;
};
// The order is the numbering: variant 1 is the first row. Moving a row changes which shoe a
// variant shows.
const ShoeLook kShoes[kShoeCount] = {
    {ShoeKind::Sneaker, pal::kWhite, pal::kBlue},   {ShoeKind::Flat, pal::kPink, pal::kHotPink},
    {ShoeKind::Boot, pal::kWood, pal::kCream},      {ShoeKind::Sandal, pal::kOrange, pal::kYellow},
    {ShoeKind::MaryJane, pal::kRed, pal::kGold},    {ShoeKind::RainBoot, pal::kYellow, pal::kGreen},
    {ShoeKind::Sparkly, pal::kPurple, pal::kWhite}, {ShoeKind::Slipper, pal::kLavender, pal::kWhite},
};

void oneShoe(cairo_t* cr, const ShoeLook& s) {
  // Local space: the foot's centre at the origin, toes towards +x.
  double top = s.kind == ShoeKind::Boot ? 60 : s.kind == ShoeKind::RainBoot ? 74 : 10;
  // A top of 10 means no shaft. For a boot, 60 gives a shaft from y = 4 to 64, and the foot drawn
  // afterwards covers its lower end.
  if (top > 10) {
    // The shaft reaches past the inner edge of the figure's sock (3 units from the middle
    // line between the feet), or a sliver of the sock shows between the boots.
    roundedRectPath(cr, -6, top / 2 + 4, 36, top, 8);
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
  switch (s.kind) {
    case ShoeKind::Sneaker:
      // All three laces go into one path and are stroked together; they start at x = -6, 1 and 8.
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -6 + i * 7, 10);
        cairo_line_to(cr, -2 + i * 7, 0);
      }
      strokeLine(cr, s.accent, 3);
      break;
    case ShoeKind::Flat:
    case ShoeKind::Slipper:
      // A slipper gets a round puff of radius 10 where a flat shoe has a small 6 x 5 ornament.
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
      // The cuff is centred on top + 2, so on a boot it spans y = 58 to 66 and hides the shaft's
      // upper edge at 64.
      roundedRectPath(cr, -6, top + 2, 38, 8, 4);
      fillOutlined(cr, s.accent, 2);
      break;
  }
  gloss(cr, 12, 4, 7, 3, 0.4);
}

}  // namespace

void drawShoes(cairo_t* cr, int variant) {
  // Variants wrap around: 0 picks the last look and kShoeCount + 1 the first again. The variant
  // must be at least 1 - kShoeCount, since a negative remainder would index before the table.
  const ShoeLook& s = kShoes[(variant - 1 + kShoeCount) % kShoeCount];
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, 230 + side * 27, 56);
    // Toes point towards +x in oneShoe, so flipping the left shoe makes both pairs of toes point
    // outwards from the middle line.
    cairo_scale(cr, side, 1);
    oneShoe(cr, s);
    cairo_restore(cr);
  }
}

namespace {

enum class BraceletKind { Bangle, Beads, Charms, Pearls };
struct BraceletLook {
  BraceletKind kind;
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
  // The same wrapping as for shoes, with the same lower limit based on kBraceletCount.
  const BraceletLook& b = kBracelets[(variant - 1 + kBraceletCount) % kBraceletCount];
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, 230 + side * 92, 414);
    cairo_rotate(cr, side * -0.5);  // across the forearm
    static constexpr Color beads[] = {pal::kRed,   pal::kOrange, pal::kYellow,
                                      pal::kGreen, pal::kBlue,   pal::kPurple};
    switch (b.kind) {
      case BraceletKind::Bangle:
        ellipsePath(cr, 0, 0, 15, 6);
        cairo_set_line_width(cr, 6);
        // The ring is stroked 8 wide in a darker shade and then 5 wide in the main colour, leaving
        // a rim of 1.5 on each side.
        strokeLine(cr, b.color.shade(0.7), 8);
        ellipsePath(cr, 0, 0, 15, 6);
        strokeLine(cr, b.color, 5);
        break;
      case BraceletKind::Beads:
      case BraceletKind::Pearls:
        for (int i = 0; i < 6; ++i) {
          // Angles from pi to 2 pi cover just the lower half of the ellipse, the part in front of
          // the arm. Six beads 36 degrees apart run from x = -15 to 15.
          double a = M_PI + i * M_PI / 5;
          ellipsePath(cr, 15 * std::cos(a), 6 * std::sin(a) - 1, 5, 5);
          // Beads take their colours from the list above by index, so it must hold six; pearls all
          // use the look's own colour.
          fillOutlined(cr, b.kind == BraceletKind::Beads ? beads[i] : b.color, 1.5,
                       b.kind == BraceletKind::Beads ? beads[i].shade(0.6) : Color::hex(0xb9a9b6));
        }
        break;
      case BraceletKind::Charms:
        ellipsePath(cr, 0, 0, 15, 6);
        strokeLine(cr, pal::kSilver.shade(0.8), 3);
        for (int i = 0; i < 3; ++i) {
          // The hearts are placed at y = -9, below the chain's lowest point at -6, so they hang
          // from it.
          heartPath(cr, -9 + i * 9, -9, 10);
          fillOutlined(cr, b.color, 1.5);
        }
        break;
    }
    cairo_restore(cr);
  }
}

}  // namespace assets
