// Reads a generated PNG for the tests.
#include "image_probe.h"

#include <png.h>

#include <cmath>

namespace assets::test {

Image::Image(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
    // An image without alpha loads as RGB24; treat it as opaque ARGB for the questions below.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      // Painting the opaque source onto a new transparent ARGB surface gives every pixel alpha
      // 255.
      cairo_surface_t* argb = cairo_image_surface_create(
          CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
      cairo_t* cr = cairo_create(argb);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_destroy(s);
      // The converted surface takes the place of the first, which is already released, so one
      // surface is left to own.
      s = argb;
    } else {
      // cairo hands back an error surface rather than null, and it still has to be destroyed.
      // Returning here leaves surface_ and data_ null and the size 0 x 0.
      cairo_surface_destroy(s);
      return;
    }
  }
  surface_ = s;
  // cairo asks for a flush before the pixels are read directly. data_ points into the surface and
  // lives only as long as it does.
  cairo_surface_flush(s);
  w_ = cairo_image_surface_get_width(s);
  h_ = cairo_image_surface_get_height(s);
  stride_ = cairo_image_surface_get_stride(s);
  data_ = cairo_image_surface_get_data(s);
}

Image::~Image() {
  if (surface_) cairo_surface_destroy(surface_);
}

std::uint8_t Image::alpha(int x, int y) const {
  // Everything outside reads as transparent, which lets alphaAtGrid take any grid point.
  if (!data_ || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  std::uint32_t px;
  __builtin_memcpy(&px, data_ + std::size_t(y) * std::size_t(stride_) + std::size_t(x) * 4, 4);
  return std::uint8_t(px >> 24);
}

int Image::countAlphaAbove(std::uint8_t a) const {
  int n = 0;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) n += alpha(x, y) > a;
  return n;
}

std::uint8_t Image::alphaAtGrid(double cx, double cy, double gx, double gy) const {
  // The image's left edge is at cx - w/2 and its top edge at cy + h/2. A 100 x 100 image centred
  // on (200, 300) has them at 150 and 350, so grid point (160, 340) falls in pixel (10, 10).
  double x = gx - (cx - w_ / 2.0), y = (cy + h_ / 2.0) - gy;
  // floor, not a plain cast: a cast would turn -0.3 into column 0 instead of -1, which is outside.
  return alpha(int(std::floor(x)), int(std::floor(y)));
}

void Image::gridOf(double cx, double cy, int x, int y, double& gx, double& gy) const {
  // Gives the pixel's centre, hence the halves. Pixel (10, 10) of that 100 x 100 image lies at
  // (160.5, 339.5), and alphaAtGrid leads back to the same pixel.
  gx = cx - w_ / 2.0 + x + 0.5;
  gy = cy + h_ / 2.0 - y - 0.5;
}

bool hasPngSignature(const std::string& b) {
  return b.size() > 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

RgbaPixels decodeRgba(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // The format must be set before PNG_IMAGE_SIZE is used, as the size follows from it: four bytes
  // a pixel here.
  image.format = PNG_FORMAT_RGBA;
  RgbaPixels out{static_cast<int>(image.width), static_cast<int>(image.height),
                 std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) return {};
  return out;
}

}  // namespace assets::test
