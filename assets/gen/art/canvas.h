// Drawing helpers over cairo: a canvas placed on the 1024 x 768 design grid (y up), colours, the
// house style (flat fills with soft outlines of a darker shade), basic shapes and centred text.
#pragma once

#include <cairo.h>

#include <string>

#include "core/payload.h"

namespace assets {

struct Color {
  double r = 0, g = 0, b = 0;
  static constexpr Color hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
  }
  // Towards black (f < 1) or towards white (f > 1, as 2 - f of white); keeps the hue, which is what
  // makes outlines soft rather than black.
  Color shade(double f) const;
  Color mix(Color o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
};

struct Vec {
  double x = 0, y = 0;
};

// Maps local coordinates to the parent's: p -> origin + scale * p. Face parts are drawn once in a
// face frame and placed on the close-up, the small dress-up face or a portrait by changing frames.
struct Frame {
  Vec origin;
  double scale = 1;
  Vec apply(Vec p) const { return {origin.x + scale * p.x, origin.y + scale * p.y}; }
  Frame then(const Frame& inner) const { return {apply(inner.origin), scale * inner.scale}; }
};

// An ARGB image showing the grid rectangle of w x h points centred on `centre`, at `scale` pixels a
// point (w * scale x h * scale pixels): the engine centres a sprite on its position, so grid point
// `centre` lands on the image centre. Drawing coordinates are grid coordinates, y up, whatever the
// scale; line widths, text and shadow offsets are in points and scale with it.
class Canvas {
 public:
  Canvas(int w, int h, Vec centre = {0, 0}, int scale = 1);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  Surface finish();

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Pushes a frame onto the current transform; restore with cairo_restore.
void enterFrame(cairo_t* cr, const Frame& f);

void setColor(cairo_t* cr, Color c, double alpha = 1);
// Fills the current path and strokes it with a darker shade of the fill (the house outline).
void fillOutlined(cairo_t* cr, Color fill, double lineWidth, double outlineShade = 0.62);
void fillOutlined(cairo_t* cr, Color fill, double lineWidth, Color outline);
void strokeLine(cairo_t* cr, Color c, double width, double alpha = 1);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double cx, double cy, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg = 90);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals);

// Fills the current path (keeping it) lit from above: c lightened to `light` at y = top, darkened to
// `dark` at y = bottom.
void fillLitFromAbove(cairo_t* cr, Color c, double top, double bottom, double light = 1.25,
                      double dark = 0.85);
// A bow of two loops and a knot, centred on (cx, cy), loops `size` wide.
void drawBow(cairo_t* cr, double cx, double cy, double size, double angle, Color c);

// A soft drop shadow under the current path, then the path is kept for the caller.
void dropShadow(cairo_t* cr, double dx = 3, double dy = -4, double alpha = 0.18);
// A white gloss ellipse, the highlight every button and bead gets.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
void radialGlow(cairo_t* cr, double cx, double cy, double r, Color c, double alpha);

struct TextStyle {
  double size = 40;
  Color fill = Color::hex(0xffffff);
  Color outline = Color::hex(0x6a3d9a);
  double outlineWidth = 6;
  bool bold = true;
};
// Centred on (cx, cy) in the current (y-up) frame; returns the text's width.
double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold = true);

}  // namespace assets
