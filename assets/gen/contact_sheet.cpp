// The contact sheet: thumbnails on a checkerboard (so transparency shows), each with its name.
#include "contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace assets {

// Draws the PNG names of the list, in list order, into a grid of 12 columns and saves it as one
// image. An image that cannot be read keeps its checkerboard and caption, and drawing goes on, so
// a returned error does not mean that no sheet was written. Just the first error is kept.
std::string writeContactSheet(const std::string& assetDir, const std::vector<std::string>& names,
                              const std::string& outPath) {
  std::vector<std::string> images;
  // The match is case-sensitive, and a bare ".png" is not taken.
  for (const auto& n : names)
    if (n.size() > 4 && n.substr(n.size() - 4) == ".png") images.push_back(n);
  constexpr int kCell = 200, kThumb = 176, kCols = 12;
  // Rounds up, so that 25 images get (25 + 11) / 12 = 3 rows.
  const int rows = int(images.size() + kCols - 1) / kCols;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCols * kCell, rows * kCell);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
  cairo_paint(cr);
  std::string error;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const double x = double(i % kCols) * kCell, y = double(i / kCols) * kCell;
    for (int cy = 0; cy < kThumb / 8; ++cy)  // checkerboard behind the thumbnail
      for (int cx = 0; cx < kThumb / 8; ++cx) {
        cairo_rectangle(cr, x + 12 + cx * 8, y + 4 + cy * 8, 8, 8);
        double v = (cx + cy) % 2 ? 0.8 : 0.95;
        cairo_set_source_rgb(cr, v, v, v);
        cairo_fill(cr);
      }
    cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir + "/" + images[i]).c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
      // Large images shrink to fit and small ones keep their size: 352 x 176 gets s = 0.5, is
      // drawn as 176 x 88 and sits 44 pixels below the top of the checkerboard.
      double s = std::min(1.0, kThumb / std::max(w, h));
      // Without the save and restore, this shift and scale would carry over into the caption and
      // the following cells.
      cairo_save(cr);
      cairo_translate(cr, x + 12 + (kThumb - w * s) / 2, y + 4 + (kThumb - h * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    } else if (error.empty()) {
      error = images[i] + ": cannot read it for the contact sheet";
    }
    cairo_surface_destroy(img);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.2);
    cairo_move_to(cr, x + 12, y + kCell - 6);
    cairo_show_text(cr, images[i].c_str());
  }
  cairo_destroy(cr);
  // The write stands first in the condition, so it runs even after an image has failed.
  if (cairo_surface_write_to_png(sheet, outPath.c_str()) != CAIRO_STATUS_SUCCESS && error.empty())
    error = outPath + ": cannot write the contact sheet";
  cairo_surface_destroy(sheet);
  return error;
}

}  // namespace assets
