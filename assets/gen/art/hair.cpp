// The eight hairstyles. Every style runs the same steps: the hair behind and around the head, the
// face and ears cut out of it, then what falls in front (fringe, hairline) and any accessory.
#include "art/hair.h"

#include <cmath>
#include <functional>
#include <vector>

#include "art/canvas.h"
#include "art/face_geometry.h"
#include "art/palette.h"

namespace assets {
namespace {

using face::kFaceRx;
using face::kFaceRy;

constexpr double kOutline = 4;

// The fill of the hair: a soft top-light gradient in the style's colour.
void hairFill(cairo_t* cr, Color c) {
  fillLitFromAbove(cr, c, 260, -340, 1.18, 0.88);
  strokeLine(cr, c.shade(0.6), kOutline);
}

using Part = std::function<void()>;

// Paints several overlapping shapes as one mass of hair: every outline first, then every fill, so
// only the outer edge keeps an outline and mirrored shapes never cancel each other out.
void hairMass(cairo_t* cr, Color c, const std::vector<Part>& parts) {
  for (const Part& p : parts) {
    cairo_new_path(cr);
    p();
    strokeLine(cr, c.shade(0.6), 2 * kOutline);
  }
  for (const Part& p : parts) {
    cairo_new_path(cr);
    p();
    fillLitFromAbove(cr, c, 260, -340, 1.18, 0.88);
    cairo_new_path(cr);
  }
}

Part mirrored(cairo_t* cr, Part p) {
  return [cr, p] {
    cairo_save(cr);
    cairo_scale(cr, -1, 1);
    p();
    cairo_restore(cr);
  };
}

// Region of the face above a hairline running from the temples (y = temple) through (0, centre).
void hairlineCap(cairo_t* cr, Color c, double centre, double temple) {
  cairo_save(cr);
  face::facePath(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -kFaceRx - 10, temple);
  cairo_curve_to(cr, -80, centre + 4, 80, centre + 4, kFaceRx + 10, temple);
  cairo_line_to(cr, kFaceRx + 10, kFaceRy + 10);
  cairo_line_to(cr, -kFaceRx - 10, kFaceRy + 10);
  cairo_close_path(cr);
  hairFill(cr, c);
  cairo_restore(cr);
}

// The skull cap: the hair over the top of the head, a little wider than the face.
void skullCap(cairo_t* cr, double top, double halfWidth, double down) {
  // The sides taper into the face outline above the ears, as hair tucked behind them.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -kFaceRx + 4, down - 30);
  cairo_line_to(cr, -halfWidth, down);
  cairo_curve_to(cr, -halfWidth - 6, top - 40, -90, top, 0, top);
  cairo_curve_to(cr, 90, top, halfWidth + 6, top - 40, halfWidth, down);
  cairo_line_to(cr, kFaceRx - 4, down - 30);
  cairo_close_path(cr);
}

// A long curtain of hair on one side (right; mirrored for the left), to `bottom`.
void sideCurtain(cairo_t* cr, double outer, double bottom, double wave) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 60, 200);
  cairo_curve_to(cr, 150, 190, outer, 120, outer, 0);
  const int kWaves = 4;
  double y0 = 0, step = (0 - bottom) / kWaves;
  for (int i = 0; i < kWaves; ++i) {
    double ya = y0 - step * (i + 0.5), yb = y0 - step * (i + 1);
    double bulge = (i % 2 ? -wave : wave);
    cairo_curve_to(cr, outer + bulge, ya + step * 0.2, outer + bulge, ya - step * 0.2, outer - i * 2, yb);
  }
  cairo_curve_to(cr, outer - 20, bottom - 18, 118, bottom - 14, 108, bottom + 6);
  cairo_curve_to(cr, 112, -150, 110, -60, 100, 40);
  cairo_close_path(cr);
}

// --- the styles ---------------------------------------------------------------------------------

constexpr Color kChestnut = Color::hex(0x8b5a2b), kBlonde = Color::hex(0xf6c945),
                kCurlyBlack = Color::hex(0x2e201c), kBobDark = Color::hex(0x3b2b4f),
                kGinger = Color::hex(0xe5702a), kPinkHair = Color::hex(0xff70b0),
                kLavender = Color::hex(0xb58cff), kAqua = Color::hex(0x2ec4b6);

struct Style {
  Color color;
  void (*back)(cairo_t*, Color);
  void (*front)(cairo_t*, Color);
};

void longBack(cairo_t* cr, Color c) {
  Part curtain = [cr] { sideCurtain(cr, 182, -320, 0); };
  hairMass(cr, c, {curtain, mirrored(cr, curtain), [cr] { skullCap(cr, 238, 168, 60); }});
}
void sweptFringe(cairo_t* cr, Color c) {
  hairlineCap(cr, c, 150, 60);
  cairo_new_path(cr);
  cairo_move_to(cr, -142, 70);
  cairo_curve_to(cr, -120, 180, 40, 200, 138, 150);
  cairo_curve_to(cr, 120, 150, 90, 118, 40, 118);
  cairo_curve_to(cr, -20, 118, -90, 108, -142, 70);
  cairo_close_path(cr);
  hairFill(cr, c);
}

void pigtailsBack(cairo_t* cr, Color c) {
  Part bunch = [cr] {
    cairo_save(cr);
    cairo_translate(cr, 200, 50);
    cairo_rotate(cr, -0.35);
    ellipsePath(cr, 0, 0, 50, 86);
    cairo_restore(cr);
  };
  hairMass(cr, c, {bunch, mirrored(cr, bunch), [cr] { skullCap(cr, 232, 160, 30); }});
}
void bluntScallop(cairo_t* cr, Color c) {
  hairlineCap(cr, c, 150, 40);
  cairo_new_path(cr);
  cairo_move_to(cr, -140, 100);
  for (int i = 0; i < 5; ++i) {
    double x0 = -140 + i * 56, x1 = x0 + 56;
    cairo_curve_to(cr, x0 + 10, 112, x1 - 10, 112, x1, 128 - (i == 4 ? 28 : 0));
  }
  cairo_line_to(cr, 140, 175);
  cairo_line_to(cr, -140, 175);
  cairo_close_path(cr);
  cairo_save(cr);
  face::facePath(cr);
  cairo_clip(cr);
  hairFill(cr, c);
  cairo_restore(cr);
  for (int side : {-1, 1}) {
    ellipsePath(cr, side * 160, 100, 17, 17);
    fillOutlined(cr, pal::kHotPink, 3);
    gloss(cr, side * 160 - 5, 106, 6, 5);
  }
}

void puffsBack(cairo_t* cr, Color c) {
  std::vector<Part> parts;
  for (int side : {-1, 1}) {
    // A puff is a ring of curls round a ball.
    for (int i = 0; i < 10; ++i) {
      double a = i * 2 * M_PI / 10;
      parts.push_back([cr, side, a] {
        ellipsePath(cr, side * (112 + 62 * std::cos(a)), 225 + 62 * std::sin(a), 26, 26);
      });
    }
    parts.push_back([cr, side] { ellipsePath(cr, side * 112, 225, 66, 66); });
  }
  parts.push_back([cr] { skullCap(cr, 222, 162, 10); });
  hairMass(cr, c, parts);
}
void curlyHairline(cairo_t* cr, Color c) {
  hairlineCap(cr, c, 128, 40);
  // A yellow headband over the crown.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 40, 172, 0.3, M_PI - 0.3);
  strokeLine(cr, pal::kYellow.shade(0.7), 22);
  cairo_arc(cr, 0, 40, 172, 0.3, M_PI - 0.3);
  strokeLine(cr, pal::kYellow, 16);
}

void bobShape(cairo_t* cr) {
  cairo_move_to(cr, 0, 240);
  cairo_curve_to(cr, 130, 240, 185, 150, 182, 0);
  cairo_curve_to(cr, 180, -100, 175, -150, 196, -178);
  cairo_curve_to(cr, 160, -190, 120, -180, 100, -150);
  cairo_line_to(cr, -100, -150);
  cairo_curve_to(cr, -120, -180, -160, -190, -196, -178);
  cairo_curve_to(cr, -175, -150, -180, -100, -182, 0);
  cairo_curve_to(cr, -185, 150, -130, 240, 0, 240);
  cairo_close_path(cr);
}
void bobBack(cairo_t* cr, Color c) {
  hairMass(cr, c, {[cr] { bobShape(cr); }});
}
void straightFringe(cairo_t* cr, Color c) {
  cairo_save(cr);
  face::facePath(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -150, 92);
  cairo_curve_to(cr, -60, 124, 60, 124, 150, 92);
  cairo_line_to(cr, 150, 180);
  cairo_line_to(cr, -150, 180);
  cairo_close_path(cr);
  hairFill(cr, c);
  cairo_restore(cr);
  gloss(cr, -60, 190, 40, 10, 0.25);
}

void wavyBack(cairo_t* cr, Color c) {
  Part curtain = [cr] { sideCurtain(cr, 188, -300, 16); };
  hairMass(cr, c, {curtain, mirrored(cr, curtain), [cr] { skullCap(cr, 240, 172, 60); }});
}
void curtainFringe(cairo_t* cr, Color c) {
  hairlineCap(cr, c, 135, 70);
  Part half = [cr] {
    cairo_move_to(cr, 0, 172);
    cairo_curve_to(cr, 40, 150, 110, 130, 142, 40);
    cairo_line_to(cr, 150, 120);
    cairo_curve_to(cr, 120, 175, 60, 180, 0, 172);
    cairo_close_path(cr);
  };
  hairMass(cr, c, {half, mirrored(cr, half)});
}

void ponytailBack(cairo_t* cr, Color c) {
  hairMass(cr, c,
           {[cr] {
              cairo_move_to(cr, 40, 250);
              cairo_curve_to(cr, 210, 330, 280, 120, 220, -120);
              cairo_curve_to(cr, 205, -40, 180, 80, 80, 190);
              cairo_close_path(cr);
            },
            [cr] { skullCap(cr, 236, 158, 30); }});
}
void ponytailFront(cairo_t* cr, Color c) {
  hairlineCap(cr, c, 140, 50);
  drawBow(cr, 70, 238, 56, -0.3, pal::kPurple);  // at the root of the tail
}

void braidsBack(cairo_t* cr, Color c) {
  hairMass(cr, c, {[cr] { skullCap(cr, 234, 162, 20); }});
  for (int side : {-1, 1}) {
    // Each plait of a braid is its own bump, so these keep their outlines.
    for (int i = 0; i < 7; ++i) {
      ellipsePath(cr, side * (168 - i * 2), -10 - i * 42, 30 - i * 1.2, 26);
      hairFill(cr, c);
    }
    roundedRectPath(cr, side * 156, -300, 34, 14, 6);
    fillOutlined(cr, pal::kYellow, 3);
  }
}
void sideParting(cairo_t* cr, Color c) {
  hairlineCap(cr, c, 145, 40);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 176);
  cairo_curve_to(cr, 0, 160, -90, 150, -142, 60);
  cairo_line_to(cr, -150, 140);
  cairo_curve_to(cr, -110, 190, -20, 200, 40, 176);
  cairo_close_path(cr);
  hairFill(cr, c);
}

void mermaidBack(cairo_t* cr, Color c) {
  Part curtain = [cr] { sideCurtain(cr, 190, -340, 22); };
  hairMass(cr, c, {curtain, mirrored(cr, curtain), [cr] { skullCap(cr, 244, 174, 60); }});
}
void mermaidFront(cairo_t* cr, Color c) {
  sweptFringe(cr, c);
  starPath(cr, -118, 150, 26, 11, 5, 100);
  fillOutlined(cr, pal::kOrange, 3.5);
  gloss(cr, -122, 156, 6, 5);
}

const Style kStyles[kHairCount] = {
    {kChestnut, longBack, sweptFringe},      {kBlonde, pigtailsBack, bluntScallop},
    {kCurlyBlack, puffsBack, curlyHairline}, {kBobDark, bobBack, straightFringe},
    {kGinger, wavyBack, curtainFringe},      {kPinkHair, ponytailBack, ponytailFront},
    {kLavender, braidsBack, sideParting},    {kAqua, mermaidBack, mermaidFront},
};

}  // namespace

void drawHair(cairo_t* cr, int style) {
  const Style& s = kStyles[(style - 1 + kHairCount) % kHairCount];
  cairo_push_group(cr);
  s.back(cr, s.color);
  // The face and the ears stay uncovered: hair falls behind them.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  face::facePath(cr);
  cairo_fill(cr);
  // Both holes follow the middle of their outline, not its outer edge: there the outline is
  // opaque under the hair's soft edge, so no backdrop shows through between the two.
  face::forEachSide(cr, face::kEar, [&](int) {
    ellipsePath(cr, 0, 0, 24, 36);
    cairo_fill(cr);
  });
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  s.front(cr, s.color);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace assets
