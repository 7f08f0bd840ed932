// The three girls and their bodies.
#include "art/girls.h"

#include <cmath>

#include "art/curves.h"
#include "art/face_geometry.h"
#include "art/face_parts.h"
#include "art/hair.h"
#include "art/palette.h"
#include "art/wardrobe.h"

namespace assets {
namespace {

// Holds the table of girls and paints them from back to front, each later shape hiding the joins
// of the earlier ones. The head is drawn once, in face space: the bust uses it directly, while the
// full figure is laid out in grid coordinates and enters the dress-up frame for the head alone.
// The dressed figure then adds shoes, dress, facial features and hair on top. Colours come from
// the Girl passed in, so the drawings hold no state of their own.
const Girl kGirls[kGirlCount] = {
    {"Mia", Color::hex(0xffdcc6), 1, pal::kPink, pal::kWhite, Pattern::Dots, false},
    {"Zara", Color::hex(0x9c6644), 3, pal::kYellow, pal::kOrange, Pattern::Stars, false},
    {"Lily", Color::hex(0xf0c095), 2, pal::kTeal, pal::kMint, Pattern::Stripes, true},
};

Color skinLine(const Girl& g) {
  return g.skin.shade(0.72);
}

// Control points at one and two thirds of the way make the Bezier a straight line, and the
// averaged middle width makes the taper even.
void limb(cairo_t* cr, const Girl& g, Vec a, Vec b, double w0, double w1) {
  Bezier line{a,
              {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
              {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3},
              b};
  taperedPath(cr, line, w0, (w0 + w1) / 2, w1);
  fillOutlined(cr, g.skin, 3, skinLine(g));
}

}  // namespace

const Girl& girl(int number) {
  // Wraps round for numbers from -2 up: 0 gives the third girl and 4 the first.
  return kGirls[(number - 1 + kGirlCount) % kGirlCount];
}

void outfitFill(cairo_t* cr, const Girl& g, double s) {
  setColor(cr, g.outfit);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The path is kept so that its extents can be measured; it is cleared afterwards, before the
  // pattern is built.
  cairo_clip_preserve(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  setColor(cr, g.outfitTrim, 0.85);
  // Both loops run up to one step past the far edge so that motifs straddling it are included, and
  // the clip trims them.
  for (double y = y0; y < y1 + 40 * s; y += 40 * s) {
    for (double x = x0; x < x1 + 40 * s; x += 40 * s) {
      // Rounding recovers the row number from a sum of steps that may be slightly off. Odd rows
      // shift by half a step.
      int row = int(std::lround((y - y0) / (40 * s)));
      double ox = row % 2 ? 20 * s : 0;
      switch (g.pattern) {
        case Pattern::Dots:
          ellipsePath(cr, x + ox, y, 7 * s, 7 * s);
          break;
        case Pattern::Stars:
          starPath(cr, x + ox, y, 10 * s, 4.5 * s, 5);
          break;
        case Pattern::Stripes:
          break;
      }
    }
    // Stripes need one full-width band per row, so they are added here and not once per column.
    if (g.pattern == Pattern::Stripes) cairo_rectangle(cr, x0, y, x1 - x0, 14 * s);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  strokeLine(cr, g.outfit.shade(0.62), 4 * std::min(1.0, s * 1.2));
}

void drawHead(cairo_t* cr, const Girl& g) {
  // The ears come first because the face then covers their inner edge: they are centred at x 142,
  // the face's half width.
  face::forEachSide(cr, face::kEar, [&](int) {
    ellipsePath(cr, 0, 0, 24, 36);
    fillOutlined(cr, g.skin, 4, skinLine(g));
    cairo_new_path(cr);
    cairo_arc(cr, -2, 0, 12, -1.2, 1.2);
    strokeLine(cr, skinLine(g), 3.5, 0.7);
  });
  face::facePath(cr);
  fillOutlined(cr, g.skin, 4.5, skinLine(g));
  // A soft shine on the forehead and a small button nose.
  gloss(cr, -55, 120, 30, 14, 0.18);
  cairo_new_path(cr);
  cairo_move_to(cr, -9, -34);
  cairo_curve_to(cr, -4, -42, 4, -42, 9, -34);
  strokeLine(cr, skinLine(g), 4);
  if (g.freckles) {
    static constexpr Vec dots[] = {{-92, -28}, {-80, -38}, {-102, -40}, {92, -28}, {80, -38}, {102, -40}};
    for (Vec d : dots) {
      ellipsePath(cr, d.x, d.y, 3, 3);
      setColor(cr, g.skin.shade(0.7), 0.7);
      cairo_fill(cr);
    }
  }
}

void drawBust(cairo_t* cr, const Girl& g) {
  // Neck with the shadow under the chin.
  roundedRectPath(cr, 0, -205, 96, 110, 30);
  fillOutlined(cr, g.skin, 4, skinLine(g));
  // The neck's shadow spans y -182 to -150. The chin, drawn later, reaches -168 and leaves only
  // the part below it showing.
  ellipsePath(cr, 0, -166, 50, 16);
  setColor(cr, g.skin.shade(0.82), 0.8);
  cairo_fill(cr);
  // Shoulders in her top, with a scooped neckline.
  cairo_new_path(cr);
  cairo_move_to(cr, -48, -232);
  cairo_curve_to(cr, -22, -268, 22, -268, 48, -232);
  cairo_curve_to(cr, 150, -226, 262, -240, 296, -320);
  cairo_line_to(cr, 320, -420);
  cairo_line_to(cr, -320, -420);
  cairo_line_to(cr, -296, -320);
  cairo_curve_to(cr, -262, -240, -150, -226, -48, -232);
  cairo_close_path(cr);
  outfitFill(cr, g, 1.0);
  // A trim along the neckline.
  cairo_move_to(cr, -52, -236);
  cairo_curve_to(cr, -22, -274, 22, -274, 52, -236);
  strokeLine(cr, g.outfitTrim.shade(0.9), 10);
  drawHead(cr, g);
}

void drawFigure(cairo_t* cr, const Girl& g) {
  // Legs and socks.
  for (int side : {-1, 1}) {
    // Writing 230.0 keeps the sum a double; a plain int expression in these braces would be a
    // narrowing error.
    limb(cr, g, {230.0 + side * 18, 360}, {230.0 + side * 21, 74}, 42, 30);
    ellipsePath(cr, 230 + side * 27, 56, 25, 14);
    fillOutlined(cr, pal::kWhite, 3, Color::hex(0xb8a8c0));
    roundedRectPath(cr, 230 + side * 21, 82, 34, 20, 7);
    fillOutlined(cr, pal::kWhite, 3, Color::hex(0xb8a8c0));
    roundedRectPath(cr, 230 + side * 21, 88, 34, 7, 3);
    setColor(cr, g.outfit);
    cairo_fill(cr);
  }
  // Arms hang slightly outwards; the wrists are where the bracelets go.
  for (int side : {-1, 1}) {
    limb(cr, g, {230.0 + side * 50, 466}, {230.0 + side * 93, 410}, 32, 24);
    ellipsePath(cr, 230 + side * 97, 394, 16, 18);
    fillOutlined(cr, g.skin, 3, skinLine(g));
  }
  // Her own top and shorts, under the dress.
  roundedRectPath(cr, 230, 350, 80, 56, 14);
  setColor(cr, g.outfitTrim);
  cairo_fill_preserve(cr);
  strokeLine(cr, g.outfitTrim.shade(0.6), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, 196, 476);
  cairo_curve_to(cr, 210, 482, 250, 482, 264, 476);
  cairo_line_to(cr, 262, 372);
  cairo_line_to(cr, 198, 372);
  cairo_close_path(cr);
  outfitFill(cr, g, 0.4);
  // Neck and head.
  roundedRectPath(cr, 230, 494, 46, 40, 12);
  fillOutlined(cr, g.skin, 3, skinLine(g));
  // Pairs with the cairo_restore after the head. In this frame the chin falls at y 506, over the
  // neck, which ends at 514.
  enterFrame(cr, face::kDressupFrame);
  drawHead(cr, g);
  cairo_restore(cr);
}

void drawDressedFigure(cairo_t* cr, const Girl& g, int dress, int shoes) {
  drawFigure(cr, g);
  drawShoes(cr, shoes);
  drawDress(cr, dress);
  enterFrame(cr, face::kDressupFrame);
  face::drawDefaultFeatures(cr);
  // Hair goes last because long styles fall over the dress: a curtain down to -320 in face space
  // ends at y 430 on the grid.
  drawHair(cr, g.hairStyle);
  cairo_restore(cr);
}

}  // namespace assets
