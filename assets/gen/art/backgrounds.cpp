// Full-screen backgrounds.
#include "art/backgrounds.h"

#include <cmath>

#include "art/canvas.h"
#include "art/palette.h"

namespace assets {
namespace {

// Paints the game's full-screen scenes into a cairo context from shared pieces: gradients,
// scattered shapes, clouds, bunting, light beams and curtains. The five scene functions start with
// an opaque gradient and the veil with a translucent one; all then paint from back to front, so
// the order of calls decides what hides what. Shapes travel through the context's current path,
// which must be used up by a fill or stroke before the next piece starts. Y grows upwards, so a
// gradient's first stop is its bottom colour.
void verticalGradient(cairo_t* cr, double y0, double y1, Color bottom, Color top) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, bottom.r, bottom.g, bottom.b);
  cairo_pattern_add_color_stop_rgb(g, 1, top.r, top.g, top.b);
  cairo_rectangle(cr, 0, y0, 1024, y1 - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Scattered small shapes in a deterministic pattern, for wallpaper and confetti.
void scatter(cairo_t* cr, double y0, double y1, Color c, double alpha, int kind, double size, int count) {
  // The kind is part of the seed, so hearts and stars scattered over one area fall in different
  // places. The same kind repeats the same x positions and relative sizes on every call; unsigned
  // wrap-around keeps the sequence well defined.
  unsigned seed = 12345u + unsigned(kind) * 977u;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    double x = (seed >> 8) % 1024;
    seed = seed * 1103515245u + 12345u;
    double y = y0 + double((seed >> 8) % 10000) / 10000 * (y1 - y0);
    // Sizes run from 0.7 to just under 1.3 times `size`: a remainder of 50 gives exactly `size`.
    double s = size * (0.7 + 0.6 * ((seed >> 4) % 100) / 100.0);
    if (kind == 0) heartPath(cr, x, y, s);
    if (kind == 1) starPath(cr, x, y, s * 0.5, s * 0.22, 5);
    if (kind == 2) ellipsePath(cr, x, y, s * 0.3, s * 0.3);
    if (kind == 3) starPath(cr, x, y, s * 0.5, s * 0.12, 4);
  }
  // All the shapes are one path filled once, so a translucent colour does not get denser where two
  // of them overlap.
  setColor(cr, c, alpha);
  cairo_fill(cr);
}

// Four overlapping ellipses filled as one path, so the 0.9 alpha shows no seams. The cloud reaches
// 1.05 * s to either side of x: 94.5 for s = 90.
void cloud(cairo_t* cr, double x, double y, double s) {
  for (auto [dx, dy, r] :
       {std::tuple{-0.6, 0.0, 0.45}, {0.0, 0.25, 0.6}, {0.6, 0.05, 0.45}, {0.1, -0.1, 0.5}})
    ellipsePath(cr, x + dx * s, y + dy * s, r * s, r * s * 0.85);
  setColor(cr, pal::kWhite, 0.9);
  cairo_fill(cr);
}

void bunting(cairo_t* cr, double y, int flags) {
  static constexpr Color c[] = {pal::kPink, pal::kYellow,   pal::kMint,
                                pal::kSky,  pal::kLavender, pal::kOrange};
  cairo_move_to(cr, 0, y);
  // Both control points lie 50 below the ends, which makes the string sag by three quarters of
  // that, 37.5, in the middle.
  cairo_curve_to(cr, 300, y - 50, 724, y - 50, 1024, y);
  strokeLine(cr, pal::kWhite, 4);
  for (int i = 0; i < flags; ++i) {
    // Half a step in from the edge centres each flag in its own slot: 12 flags stand 85.3 apart,
    // from x = 42.7 to x = 981.3.
    double t = (i + 0.5) / flags, x = t * 1024;
    double yy = y - 150 * t * (1 - t) * 0.5 * 1.5;
    cairo_move_to(cr, x - 22, yy);
    cairo_line_to(cr, x + 22, yy);
    cairo_line_to(cr, x, yy - 46);
    cairo_close_path(cr);
    fillOutlined(cr, c[i % 6], 2.5);
  }
}

// A beam 40 wide at the top that opens to twice `width` at bottomY, since `width` is measured to
// each side. It starts at y 790, above the screen, so its upper edge is never seen; the gradient
// holds full alpha above 768 and fades to nothing at bottomY.
void spotlight(cairo_t* cr, double topX, double bottomX, double bottomY, double width, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 768, 0, bottomY);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
  cairo_move_to(cr, topX - 20, 790);
  cairo_line_to(cr, topX + 20, 790);
  cairo_line_to(cr, bottomX + width, bottomY);
  cairo_line_to(cr, bottomX - width, bottomY);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void curtains(cairo_t* cr, Color c) {
  for (int side : {-1, 1}) {
    cairo_save(cr);
    // The right curtain is the left one mirrored: x becomes 1024 - x. The save and restore around
    // each side keep the flip away from the valance below.
    if (side > 0) {
      cairo_translate(cr, 1024, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 0, 768);
    cairo_line_to(cr, 120, 768);
    cairo_curve_to(cr, 90, 500, 60, 300, 110, 80);
    cairo_curve_to(cr, 60, 60, 20, 40, 0, 40);
    cairo_close_path(cr);
    fillOutlined(cr, c, 5);
    for (int i = 1; i < 4; ++i) {
      cairo_move_to(cr, i * 28, 768);
      cairo_curve_to(cr, i * 24, 500, i * 18, 300, i * 28, 70);
      strokeLine(cr, c.shade(0.75), 4, 0.8);
    }
    cairo_restore(cr);
  }
  cairo_rectangle(cr, 0, 720, 1024, 48);
  fillOutlined(cr, c.shade(0.9), 4);
  // Sixteen scallops of radius 32, 64 apart, span the width exactly, from 0 to 1024. Their upper
  // halves repaint the valance in its own colour and hide its lower outline, so strip and scallops
  // read as one cloth.
  for (int i = 0; i < 16; ++i) {
    ellipsePath(cr, 32 + i * 64, 720, 32, 18);
    setColor(cr, c.shade(0.9));
    cairo_fill(cr);
  }
}

}  // namespace

void drawTitleBackground(cairo_t* cr) {
  verticalGradient(cr, 0, 768, Color::hex(0xffd6ec), Color::hex(0x9fdcff));
  for (int i = 0; i < 12; ++i) {  // soft rays from the top
    // With y up, 1.5 pi points straight down. The rays fan out 0.17 radians apart and are 0.1
    // wide, which leaves gaps of 0.07. Their common tip at y 900 is off the screen, so they are
    // already apart at the top edge.
    double a = M_PI * 1.5 + (i - 5.5) * 0.17;
    cairo_move_to(cr, 512, 900);
    cairo_line_to(cr, 512 + 1400 * std::cos(a - 0.05), 900 + 1400 * std::sin(a - 0.05));
    cairo_line_to(cr, 512 + 1400 * std::cos(a + 0.05), 900 + 1400 * std::sin(a + 0.05));
    cairo_close_path(cr);
  }
  setColor(cr, pal::kWhite, 0.16);
  cairo_fill(cr);
  cloud(cr, 120, 640, 90);
  cloud(cr, 900, 690, 70);
  cloud(cr, 700, 390, 50);
  scatter(cr, 250, 760, pal::kWhite, 0.6, 3, 26, 26);
  // The stage the girl and the drums stand on.
  cairo_move_to(cr, 0, 150);
  cairo_curve_to(cr, 300, 190, 724, 190, 1024, 150);
  cairo_line_to(cr, 1024, 0);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kPurple, 5);
  cairo_move_to(cr, 0, 120);
  cairo_curve_to(cr, 300, 160, 724, 160, 1024, 120);
  strokeLine(cr, pal::kLavender, 6, 0.8);
  // The stage's edge is lowest at the sides, y 150. Star centres stay below 110 and their tips
  // reach at most 19.4 further, so the stars stay on the stage.
  scatter(cr, 10, 110, pal::kYellow, 0.5, 1, 30, 14);
  bunting(cr, 768, 12);
}

void drawSelectionBackground(cairo_t* cr) {
  verticalGradient(cr, 0, 768, Color::hex(0xffe3f1), Color::hex(0xe8dcff));
  scatter(cr, 120, 768, pal::kPink, 0.28, 0, 34, 36);
  scatter(cr, 120, 768, pal::kWhite, 0.55, 1, 30, 30);
  // A soft glow behind each of the three character places.
  for (double x : {185.0, 505.0, 825.0}) radialGlow(cr, x, 380, 230, pal::kWhite, 0.6);
  // The floor goes on after the scatter and covers the parts of hearts and stars that hang below y
  // 120.
  cairo_rectangle(cr, 0, 0, 1024, 120);
  setColor(cr, Color::hex(0xf7c6de));
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    cairo_move_to(cr, i * 128.0, 0);
    cairo_line_to(cr, i * 128.0 + 40, 120);
  }
  strokeLine(cr, Color::hex(0xeaa9c8), 4);
  cairo_move_to(cr, 0, 120);
  cairo_line_to(cr, 1024, 120);
  strokeLine(cr, Color::hex(0xd98ab3), 6);
  bunting(cr, 768, 12);
}

void drawMakeupBackground(cairo_t* cr) {
  verticalGradient(cr, 0, 768, Color::hex(0xffc9e1), Color::hex(0xffe6f2));
  for (int i = 0; i < 17; ++i) {  // wallpaper stripes
    cairo_rectangle(cr, i * 64.0, 0, 28, 768);
  }
  setColor(cr, pal::kWhite, 0.25);
  cairo_fill(cr);
  // The vanity mirror behind the girl's head, ringed with bulbs. Its frame, bulbs and their glow
  // stay inside the screen: the top of the ring (centre + ry + half the frame) ends at y 728.
  constexpr double kMirrorY = 400, kMirrorRx = 300, kMirrorRy = 315;
  ellipsePath(cr, 512, kMirrorY, kMirrorRx, kMirrorRy);
  fillOutlined(cr, Color::hex(0xe9f6ff), 26, Color::hex(0xf5b942));
  // The ellipse is built again because the outline stroke used up the path. This 10 wide line runs
  // along the middle of the 26 wide frame and leaves 8 of the darker gold on each side.
  ellipsePath(cr, 512, kMirrorY, kMirrorRx, kMirrorRy);
  strokeLine(cr, Color::hex(0xffe08a), 10);
  radialGlow(cr, 430, 530, 200, pal::kWhite, 0.7);
  for (int i = 0; i < 16; ++i) {
    // Bulbs sit 22.5 degrees apart, and the half step of 11.25 puts a pair either side of the top
    // rather than one on it. The highest centres are at about y 709, so a glow of radius 26 ends
    // near 735.
    double a = i * M_PI / 8 + M_PI / 16;
    Vec p{512 + kMirrorRx * std::cos(a), kMirrorY + kMirrorRy * std::sin(a)};
    radialGlow(cr, p.x, p.y, 26, pal::kYellow, 0.6);
    ellipsePath(cr, p.x, p.y, 11, 11);
    fillOutlined(cr, Color::hex(0xfffbe0), 2.5, Color::hex(0xf5b942));
  }
  scatter(cr, 0, 768, pal::kWhite, 0.7, 3, 22, 22);
}

void drawDressupBackground(cairo_t* cr) {
  verticalGradient(cr, 0, 768, Color::hex(0xd9c6ff), Color::hex(0xf3e9ff));
  scatter(cr, 160, 768, pal::kWhite, 0.45, 1, 28, 34);
  // Bunting at the top, as on the front screens, a stage for the drum and a rug for the girl. No
  // garments: clothes in the backdrop would look like choices to tap, and only the buttons on the
  // left change what she wears.
  bunting(cr, 768, 12);
  cairo_rectangle(cr, 0, 0, 1024, 130);
  setColor(cr, Color::hex(0xf2d7ff));
  cairo_fill(cr);
  cairo_move_to(cr, 0, 130);
  cairo_line_to(cr, 1024, 130);
  strokeLine(cr, Color::hex(0xc9a6ee), 6);
  ellipsePath(cr, 235, 48, 150, 32);
  fillOutlined(cr, pal::kPink, 4);
  ellipsePath(cr, 689, 100, 200, 40);
  fillOutlined(cr, pal::kTeal, 5);
  // The lighter top is smaller and 8 higher than the teal disc, so the rim shows 22 deep in front
  // (60 to 82) but only 6 behind (134 to 140), which gives the platform its thickness.
  ellipsePath(cr, 689, 108, 170, 26);
  setColor(cr, pal::kMint, 0.7);
  cairo_fill(cr);
  spotlight(cr, 689, 689, 100, 190, 0.35);
}

void drawStageBackground(cairo_t* cr) {
  verticalGradient(cr, 0, 768, Color::hex(0x3a2470), Color::hex(0x6a3fb5));
  scatter(cr, 200, 768, pal::kWhite, 0.5, 3, 20, 40);
  // The beams lean inwards and run on to y 60. The floor, painted later, cuts them off at its back
  // edge, y 130, and the curtains' valance covers their tops.
  spotlight(cr, 260, 380, 60, 170, 0.22);
  spotlight(cr, 764, 680, 60, 170, 0.22);
  // The stage floor.
  cairo_move_to(cr, 0, 130);
  cairo_line_to(cr, 1024, 130);
  cairo_line_to(cr, 1024, 0);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  fillOutlined(cr, Color::hex(0xb9773f), 5);
  for (int i = 1; i < 8; ++i) {
    // Boards are 150 apart at the back and 260 at the front, which gives the perspective. The line
    // for i = 4 is upright at x 512; the outermost run from 62 and 962 to points beyond the
    // screen's sides.
    cairo_move_to(cr, 512 + (i - 4) * 150.0, 130);
    cairo_line_to(cr, 512 + (i - 4) * 260.0, 0);
  }
  strokeLine(cr, Color::hex(0x8e5a2e), 3);
  curtains(cr, Color::hex(0xe2345c));
}

void drawVeil(cairo_t* cr) {
  // The corners are 640 from the centre, nine tenths of the way from radius 100 to 700, so alpha
  // rises from 0.9 in the middle to about 0.954 there. A trace of the stage stays visible
  // throughout.
  cairo_pattern_t* g = cairo_pattern_create_radial(512, 384, 100, 512, 384, 700);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.36, 0.22, 0.62, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.1, 0.38, 0.96);
  cairo_rectangle(cr, 0, 0, 1024, 768);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  scatter(cr, 0, 768, pal::kWhite, 0.35, 3, 22, 40);
  scatter(cr, 0, 768, pal::kPink, 0.25, 2, 26, 30);
}

}  // namespace assets
