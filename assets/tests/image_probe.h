// Reads a generated PNG for the tests and answers questions about its pixels in grid terms.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/quantise.h"

namespace assets::test {

class Image {
 public:
  // Loads with cairo; ok() is false for a missing or undecodable file.
  explicit Image(const std::string& path);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  std::uint8_t alpha(int x, int y) const;  // 0 outside the image
  int countAlphaAbove(std::uint8_t a) const;
  // The alpha at a grid point when the image is placed with its centre on grid (cx, cy) at scale 1
  // (the 1024 x 768 screen); y is up on the grid and down in the image.
  std::uint8_t alphaAtGrid(double cx, double cy, double gx, double gy) const;
  // The grid point of pixel (x, y) under the same placement.
  void gridOf(double cx, double cy, int x, int y, double& gx, double& gy) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  int w_ = 0, h_ = 0, stride_ = 0;
  const unsigned char* data_ = nullptr;
};

bool hasPngSignature(const std::string& bytes);

// Straight RGBA as libpng's simplified reader gives it (palette and tRNS expanded, as the game's
// loaders do); nothing (0 x 0) when the bytes do not decode.
RgbaPixels decodeRgba(const std::string& bytes);

}  // namespace assets::test
