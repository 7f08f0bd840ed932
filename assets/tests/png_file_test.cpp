// The encoder writes its PNG files itself: every kind it writes must decode in libpng (which checks
// each chunk's CRC) to exactly the pixels it was given, whatever the palette's bit depth, the width's
// remainder of a byte or the filtering chosen.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/payload.h"
#include "core/png_encoder.h"
#include "image_probe.h"

namespace assets {
namespace {

// A picture of `colours` flat colours (no antialiasing), one a pixel in turn, some of them
// translucent.
Surface pixels(int w, int h, int colours, bool translucent) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(s.get());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t k = static_cast<std::uint32_t>((y * w + x) * 7919 % colours);
      const std::uint32_t rgb = k * 2654435761u >> 8;  // colours apart from one another
      const double alpha = translucent && k % 3 == 0 ? 0.5 : 1.0;
      cairo_set_source_rgba(cr, (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0,
                            alpha);
      cairo_rectangle(cr, x, y, 1, 1);
      cairo_fill(cr);
    }
  cairo_destroy(cr);
  return s;
}

struct FileCase {
  int w, h, colours;
  bool translucent;
  int colourType;  // 3 palette, 2 RGB, 6 RGBA
  int depth;       // bits a sample
};

TEST(PngFile, EveryKindAndDepthDecodesToThePixelsGiven) {
  const FileCase cases[] = {
      {13, 5, 2, false, 3, 1},   {7, 3, 3, false, 3, 2},      {1, 1, 4, false, 3, 1},
      {9, 4, 5, false, 3, 4},    {15, 6, 16, false, 3, 4},    {11, 9, 17, false, 3, 8},
      {31, 17, 200, true, 3, 8}, {64, 48, 4000, false, 2, 8}, {63, 47, 4000, true, 6, 8},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << ", " << c.colours << " colours");
    const Surface s = pixels(c.w, c.h, c.colours, c.translucent);
    const std::string bytes = encodePng(s.get());
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), c.depth);
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), c.colourType);
    const RgbaPixels got = test::decodeRgba(bytes);
    ASSERT_EQ(got.w, c.w);
    ASSERT_EQ(got.h, c.h);
    EXPECT_EQ(got.px, fullColourPixels(s.get()).px);
  }
}

// A smooth gradient of more colours than a palette holds is stored losslessly in fewer bytes than
// libpng's own choice of filters gives at its best compression.
TEST(PngFile, AGradientIsWrittenExactlyAndSmallerThanLibpngWritesIt) {
  constexpr int w = 256, h = 192;
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t r = x, g = y * 255 / (h - 1), b = (x + y) / 2;
      reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = 0xff000000u | r << 16 | g << 8 | b;
    }
  cairo_surface_mark_dirty(s.get());
  const std::string ours = encodePng(s.get());
  ASSERT_EQ(static_cast<unsigned char>(ours[25]), 2) << "written with a palette";
  const RgbaPixels full = fullColourPixels(s.get());
  ASSERT_EQ(test::decodeRgba(ours).px, full.px);

  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < full.px.size(); i += 4) rgb.insert(rgb.end(), &full.px[i], &full.px[i + 3]);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  ASSERT_TRUE(png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr));
  std::vector<char> theirs(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, theirs.data(), &size, 0, rgb.data(), 0, nullptr));
  EXPECT_LT(ours.size(), size) << "ours " << ours.size() << ", libpng " << size;
}

}  // namespace
}  // namespace assets
