// The browser page's own pictures: the app icons (plain and maskable), the favicon and the picture
// that asks for the device to be turned. They reuse the title screen's art so that the icon on a home
// screen, the tab and the game look like one thing.
#include <cmath>

#include "art/backgrounds.h"
#include "art/girls.h"
#include "art/icons.h"
#include "art/palette.h"
#include "art/register.h"

namespace assets {
namespace {

// The title background squeezed into a square of side `side` centred on the origin.
void titleSquare(cairo_t* cr, double side) {
  cairo_save(cr);
  cairo_translate(cr, -side / 2, -side / 2);
  cairo_scale(cr, side / 1024, side / 768);
  drawTitleBackground(cr);
  cairo_restore(cr);
}

// The title screen's girl from the shoulders up, her face centred on the origin, `height` tall.
void titleGirlHead(cairo_t* cr, double height) {
  cairo_save(cr);
  const double s = height / 330;
  // Dress-up grid: her face sits near (230, 610) with the hair reaching about 160 above and the
  // shoulders about 170 below.
  cairo_scale(cr, s, s);
  cairo_translate(cr, -230, -600);
  drawDressedFigure(cr, girl(1), 1, 1);
  cairo_restore(cr);
}

// A round icon on a transparent ground: what a launcher shows when it does not mask the icon.
void drawIcon(cairo_t* cr, double side) {
  cairo_save(cr);
  cairo_arc(cr, 0, 0, side * 0.48, 0, 2 * M_PI);
  cairo_clip(cr);
  titleSquare(cr, side);
  titleGirlHead(cr, side * 0.9);
  cairo_restore(cr);
  cairo_arc(cr, 0, 0, side * 0.48 - side * 0.012, 0, 2 * M_PI);
  strokeLine(cr, pal::kWhite, side * 0.024);
}

// Full bleed: the launcher cuts its own shape, keeping at least the middle circle of 80 %.
void drawMaskableIcon(cairo_t* cr, double side) {
  titleSquare(cr, side);
  titleGirlHead(cr, side * 0.62);
}

// A tablet seen from the front, centred on the origin, `w` x `h` outside, with the title screen on.
void device(cairo_t* cr, double w, double h, bool showsGame) {
  const double bezel = std::min(w, h) * 0.07;
  roundedRectPath(cr, 0, 0, w, h, bezel * 1.6);
  dropShadow(cr, 4, -6, 0.25);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  cairo_save(cr);
  roundedRectPath(cr, 0, 0, w - 2 * bezel, h - 2 * bezel, bezel * 0.5);
  cairo_clip(cr);
  if (showsGame) {
    cairo_save(cr);
    cairo_translate(cr, -(w - 2 * bezel) / 2, -(h - 2 * bezel) / 2);
    cairo_scale(cr, (w - 2 * bezel) / 1024, (h - 2 * bezel) / 768);
    drawTitleBackground(cr);
    cairo_restore(cr);
    titleGirlHead(cr, (h - 2 * bezel) * 0.95);
  } else {
    setColor(cr, pal::kSky);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

// A thick arc from `from` down to `to` (radians, clockwise as seen) of radius r with a head at its end.
void turnArrow(cairo_t* cr, double r, double from, double to, double width, Color c) {
  cairo_new_path(cr);
  cairo_arc_negative(cr, 0, 0, r, from, to);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  strokeLine(cr, pal::kWhite, width + 10);
  cairo_arc_negative(cr, 0, 0, r, from, to);
  strokeLine(cr, c, width);
  const double ex = r * std::cos(to), ey = r * std::sin(to);
  // The head points along the arc's direction at its end.
  const double tx = std::sin(to), ty = -std::cos(to);
  const double nx = std::cos(to), ny = std::sin(to);
  const double len = width * 2.2, half = width * 1.6;
  cairo_move_to(cr, ex + tx * len, ey + ty * len);
  cairo_line_to(cr, ex + nx * half, ey + ny * half);
  cairo_line_to(cr, ex - nx * half, ey - ny * half);
  cairo_close_path(cr);
  fillOutlined(cr, c, 5, pal::kWhite);
}

// The device upright and dark, an arrow turning it, and the device on its side showing the game: a
// child reads it without words.
void drawTurnPicture(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, -190, -10);
  device(cr, 170, 250, false);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, -30, -10);
  turnArrow(cr, 175, M_PI * 0.78, M_PI * 0.22, 18, pal::kHotPink);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 135, -30);
  device(cr, 330, 230, true);
  cairo_restore(cr);
}

}  // namespace

void registerPageAssets(Catalog& c) {
  c.addPicture("icon-192.png", 192, 192, [](cairo_t* cr) { drawIcon(cr, 192); });
  c.addPicture("icon-512.png", 512, 512, [](cairo_t* cr) { drawIcon(cr, 512); });
  c.addPicture("icon-maskable-512.png", 512, 512, [](cairo_t* cr) { drawMaskableIcon(cr, 512); });
  c.addPicture("favicon.png", 48, 48, [](cairo_t* cr) { drawIcon(cr, 48); });
  c.addPicture("turn.png", 640, 400, drawTurnPicture);
}

}  // namespace assets
