// Pills, ribbons, numbers and the title.
#include "art/labels.h"

#include <cmath>

#include "art/palette.h"

namespace assets {

// Builds the lettered pieces from a few layered shapes each, painted from back to front, with text
// laid over them by drawText. drawWordPill starts from drawPill and then fits an optional icon and
// a word into it. The ribbon and the title take fixed text sizes, while the word pill reduces its
// size when room is short. The shapes are centred on the origin, so callers position them by
// moving the context.
void drawPill(cairo_t* cr, double w, double h, Color face) {
  roundedRectPath(cr, 0, 0, w - 6, h - 6, (h - 6) / 2);
  dropShadow(cr, 2, -4, 0.22);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRectPath(cr, 0, 0, w - 16, h - 16, (h - 16) / 2);
  fillLitFromAbove(cr, face, h / 2, -h / 2);
  strokeLine(cr, face.shade(0.65), 3);
  roundedRectPath(cr, 0, h * 0.2, w - 50, h * 0.16, h * 0.08);
  setColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
}

void drawWordPill(cairo_t* cr, double w, double h, Color face, const std::string& word, double size,
                  void (*iconLeft)(cairo_t*)) {
  drawPill(cr, w, h, face);
  double left = -w / 2 + 22, right = w / 2 - 22;
  if (iconLeft) {
    // The circle stays 20 units clear of the pill's top and bottom. For a 236 x 100 pill, r = 30
    // and cx = -74, so the word's room starts at -38 and ends at 96. The height must be above 40,
    // since cairo rejects a scale of zero.
    double r = (h - 40) / 2;
    double cx = -w / 2 + 14 + r;
    ellipsePath(cr, cx, 0, r, r);
    setColor(cr, face.shade(0.7), 0.5);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, 0);
    cairo_scale(cr, r / 34, r / 34);  // icons fill radius 30; keep a rim free
    iconLeft(cr);
    cairo_restore(cr);
    left = cx + r + 6;
  }
  TextStyle t;
  t.size = size;
  t.outline = face.shade(0.5);
  // Shrink the word to the room between the icon and the pill's end.
  double room = right - left, width = textWidth(cr, word, size) + t.outlineWidth;
  // The size only ever goes down; a short word keeps the size asked for.
  if (width > room) t.size = size * room / width;
  drawText(cr, word, (left + right) / 2, 0, t);
}

void drawRibbon(cairo_t* cr, double w, double h, Color face, const std::string& word, double size) {
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // The tails start 0.9 h in from the ends but the band stops 0.55 h in, so 0.35 h of each tail
    // is hidden behind it. That is why the tails are drawn first.
    double x0 = side * (w / 2 - h * 0.9), x1 = side * w / 2;
    cairo_move_to(cr, x0, h * 0.25);
    cairo_line_to(cr, x1, h * 0.25);
    cairo_line_to(cr, x1 - side * h * 0.35, -h * 0.1);
    cairo_line_to(cr, x1, -h * 0.45);
    cairo_line_to(cr, x0, -h * 0.45);
    cairo_close_path(cr);
    fillOutlined(cr, face.shade(0.8), 3, face.shade(0.5));
  }
  roundedRectPath(cr, 0, 0, w - h * 1.1, h * 0.8, h * 0.18);
  dropShadow(cr, 2, -3, 0.2);
  fillOutlined(cr, face, 3.5, face.shade(0.55));
  TextStyle t;
  t.size = size;
  t.outline = face.shade(0.45);
  t.outlineWidth = 5;
  drawText(cr, word, 0, 0, t);
}

// For a number of two characters the narrowing stays on the context after the return, so draw it
// last or inside a save and restore.
void drawNumber(cairo_t* cr, int n) {
  std::string s = std::to_string(n);
  TextStyle t;
  t.size = 62;
  // Two digits are drawn narrower so that "10" keeps clear of the dividing line beside it.
  if (s.size() > 1) cairo_scale(cr, 0.6, 1);
  t.fill = pal::kYellow;
  t.outline = pal::kInk;
  t.outlineWidth = 9;
  drawText(cr, s, 0, 0, t);
  t.outlineWidth = 0;
  t.fill = pal::kWhite;
  cairo_save(cr);
  cairo_rectangle(cr, -60, 2, 120, 60);
  cairo_clip(cr);
  // The white copy is drawn opaque into a group and blended once, so that its transparency is
  // even. The clip keeps it to y = 2 and above.
  cairo_push_group(cr);
  drawText(cr, s, 0, 0, t);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.35);  // a lighter top half, as if lit from above
  cairo_restore(cr);
}

void drawTitle(cairo_t* cr) {
  static constexpr Color letters[] = {pal::kHotPink, pal::kOrange, pal::kYellow, pal::kGreen,
                                      pal::kTeal,    pal::kBlue,   pal::kPurple, pal::kPink};
  const std::string word = "Lumarine";
  const double size = 108;
  double total = 0, widths[8];
  // Every letter is measured before any is drawn, because the starting x depends on the total. The
  // count of 8 must match the word, the colours and the widths array.
  for (int i = 0; i < 8; ++i) total += (widths[i] = textWidth(cr, word.substr(i, 1), size) + 4);
  double x = -total / 2;
  for (int i = 0; i < 8; ++i) {
    // The sine lifts or lowers each letter by up to 10 around y = -4: the first sits at -4, the
    // second near 5.6.
    double cx = x + widths[i] / 2, cy = 10 * std::sin(i * 1.3) - 4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.06 * std::sin(i * 2.1));
    TextStyle shadow{size, Color::hex(0x3b1f5c), Color::hex(0x3b1f5c), 18, true};
    // Being drawn in the letter's own turned frame, the shadow tilts with it.
    drawText(cr, word.substr(i, 1), 3, -6, shadow);
    TextStyle t{size, letters[i], pal::kWhite, 14, true};
    drawText(cr, word.substr(i, 1), 0, 0, t);
    cairo_restore(cr);
    x += widths[i];
  }
  // Two sparkles on the title.
  for (Vec p : {Vec{-total / 2 - 6, 50}, Vec{total / 2 + 4, -40}}) {
    starPath(cr, p.x, p.y, 18, 5, 4);
    fillOutlined(cr, pal::kYellow, 2, pal::kOrange);
  }
}

}  // namespace assets
