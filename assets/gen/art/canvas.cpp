// Drawing helpers over cairo; see canvas.h.
#include "art/canvas.h"

#include <cmath>
#include <stdexcept>

namespace assets {

Color Color::shade(double f) const {
  if (f <= 1) return {r * f, g * f, b * f};
  return mix(Color{1, 1, 1}, f - 1);
}

Canvas::Canvas(int w, int h, Vec centre, int scale) {
  // Checked before anything is allocated, because the destructor does not run when a constructor
  // throws.
  if (scale < 1 || scale > 4 || w <= 0 || h <= 0 || w * scale > 8192 || h * scale > 8192)
    throw std::runtime_error("bad canvas size");
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * scale, h * scale);
  cr_ = cairo_create(surface_);
  // Grid point `centre` maps to the image centre; y grows upwards as on the design grid.
  cairo_scale(cr_, scale, scale);
  // Cairo applies the last transform to a point first. With w 200, h 100, centre (500, 300) and
  // scale 2, point (510, 320) becomes (10, 20), flips to (10, -20), moves to (110, 30) and lands
  // on pixel (220, 60).
  cairo_translate(cr_, w / 2.0, h / 2.0);
  cairo_scale(cr_, 1, -1);
  cairo_translate(cr_, -centre.x, -centre.y);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  // Both are null after finish(), which has handed the surface on.
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

Surface Canvas::finish() {
  // A cairo context keeps its first error and ignores later drawing, so this one check covers all
  // the drawing done on it. On a throw the destructor still frees both objects.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr_)));
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(surface_);
  Surface s(surface_);
  // The returned Surface now holds the pointer; clearing it keeps the destructor from destroying
  // the image. Call finish() once, after the last drawing.
  surface_ = nullptr;
  return s;
}

// Translating before scaling gives origin + scale * p, as Frame::apply does. The save is left open
// for the caller to restore.
void enterFrame(cairo_t* cr, const Frame& f) {
  cairo_save(cr);
  cairo_translate(cr, f.origin.x, f.origin.y);
  cairo_scale(cr, f.scale, f.scale);
}

void setColor(cairo_t* cr, Color c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The fill keeps the path for the stroke, which then clears it. The line is centred on the edge,
// so half its width falls outside the shape.
void fillOutlined(cairo_t* cr, Color fill, double lineWidth, Color outline) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, outline);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, Color fill, double lineWidth, double outlineShade) {
  fillOutlined(cr, fill, lineWidth, fill.shade(outlineShade));
}

void strokeLine(cairo_t* cr, Color c, double width, double alpha) {
  setColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A unit circle stretched to the radii. The restore comes before any stroke, so outlines keep an
// even width. Neither radius may be zero: cairo rejects such a scale and the context stays in
// error.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double cx, double cy, double w, double h, double r) {
  // A radius too big for the box is cut to half its shorter side: a 60 x 18 box gets at most 9,
  // which makes its ends half circles.
  r = std::min(r, std::min(w, h) / 2);
  double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
  cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg) {
  cairo_new_sub_path(cr);
  // Tips and notches alternate: 5 points make 10 corners 36 degrees apart, and the default rotDeg
  // of 90 puts the first tip straight up.
  for (int i = 0; i < points * 2; ++i) {
    double a = rotDeg * M_PI / 180 + i * M_PI / points;
    double r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  // Drawn y-up: the point at the bottom, the two lobes on top.
  cairo_new_sub_path(cr);
  // The outline runs from the bottom point up the left side to the notch at 0.3 * s above the
  // centre, then down the right in mirror image.
  cairo_move_to(cr, cx, cy - 0.55 * s);
  cairo_curve_to(cr, cx - 0.15 * s, cy - 0.35 * s, cx - 0.6 * s, cy - 0.15 * s, cx - 0.55 * s, cy + 0.2 * s);
  cairo_curve_to(cr, cx - 0.5 * s, cy + 0.55 * s, cx - 0.05 * s, cy + 0.6 * s, cx, cy + 0.3 * s);
  cairo_curve_to(cr, cx + 0.05 * s, cy + 0.6 * s, cx + 0.5 * s, cy + 0.55 * s, cx + 0.55 * s, cy + 0.2 * s);
  cairo_curve_to(cr, cx + 0.6 * s, cy - 0.15 * s, cx + 0.15 * s, cy - 0.35 * s, cx, cy - 0.55 * s);
  cairo_close_path(cr);
}

// Petal centres lie 0.55 * r out with a radius of 0.45 * r, so the flower reaches exactly r. The
// petals are separate circles wound the same way, so their overlaps stay filled under cairo's
// default rule.
void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals) {
  for (int i = 0; i < petals; ++i) {
    double a = M_PI / 2 + i * 2 * M_PI / petals;
    ellipsePath(cr, cx + 0.55 * r * std::cos(a), cy + 0.55 * r * std::sin(a), 0.45 * r, 0.45 * r);
  }
}

// With y up, `top` is the larger value. Beyond either end the gradient holds its end colour.
void fillLitFromAbove(cairo_t* cr, Color c, double top, double bottom, double light, double dark) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  Color a = c.shade(light), b = c.shade(dark);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

void drawBow(cairo_t* cr, double cx, double cy, double size, double angle, Color c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // Each loop reaches `size` from the knot, as 56 * s. Line widths shrink only below size 28: at
  // size 14, s is 0.25 and the 3.5 line becomes 1.75.
  const double s = size / 56;
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, side * 30 * s, 40 * s, side * 60 * s, 30 * s, side * 56 * s, 0);
    cairo_curve_to(cr, side * 60 * s, -30 * s, side * 30 * s, -40 * s, 0, 0);
    cairo_close_path(cr);
    fillOutlined(cr, c, 3.5 * std::min(1.0, s * 2));
  }
  ellipsePath(cr, 0, 0, 12 * s, 12 * s);
  fillOutlined(cr, c.shade(1.2), 3 * std::min(1.0, s * 2), c.shade(0.6));
  cairo_restore(cr);
}

void dropShadow(cairo_t* cr, double dx, double dy, double alpha) {
  cairo_save(cr);
  // The path is not part of what cairo_save keeps, and the fill clears it, so a copy serves twice:
  // shifted for the shadow, then put back in place after the restore.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_translate(cr, dx, dy);
  cairo_append_path(cr, path);
  cairo_set_source_rgba(cr, 0.25, 0.1, 0.35, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  ellipsePath(cr, cx, cy, rx, ry);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

// The colour fades from `alpha` at the centre to nothing at r, so the disc has no visible edge.
// Start with no current path, or the arc is joined to it.
void radialGlow(cairo_t* cr, double cx, double cy, double r, Color c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {
// Shared by measuring and drawing so that both see the same glyph sizes. It changes the context's
// font, which is why both callers save and restore around it.
void selectFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  // No hinting: glyph outlines then do not depend on the pixel grid, and stay the same run to run.
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}
}  // namespace

double textWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
  cairo_save(cr);
  selectFont(cr, size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  // This is the width of the ink, not the advance: trailing spaces and the outline do not count.
  return e.width;
}

double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, -1);  // glyphs are y-down
  selectFont(cr, st.size, st.bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centres the ink box rather than the baseline. With x_bearing 2 and width 40 the pen starts at
  // -22, so the ink spans -20 to 20.
  cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
  cairo_text_path(cr, text.c_str());
  if (st.outlineWidth > 0) {
    setColor(cr, st.outline);
    cairo_set_line_width(cr, st.outlineWidth);
    // Stroked before the fill, which covers the inner half of the line: an outlineWidth of 6 shows
    // as 3 around the letters.
    cairo_stroke_preserve(cr);
  }
  setColor(cr, st.fill);
  cairo_fill(cr);
  cairo_restore(cr);
  return e.width;
}

}  // namespace assets
