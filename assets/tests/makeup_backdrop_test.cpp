// The makeup studio's backdrop: the mirror's gold frame and its bulbs lie wholly inside the screen.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace assets {
namespace {

// The frame's and the bulbs' outline gold (0xf5b942 and its blends); the pink wallpaper and the
// pale mirror glass both have far more blue.
bool gold(std::uint32_t argb) {
  const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
  return r > 215 && g > 140 && g < 235 && b < 130;
}

// Gold pixels in image rows [row0, row1) and columns [col0, col1); image row 0 is the screen's top.
int goldIn(cairo_surface_t* s, int row0, int row1, int col0, int col1) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  int n = 0;
  for (int y = row0; y < row1; ++y)
    for (int x = col0; x < col1; ++x)
      n += gold(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]) ? 1 : 0;
  return n;
}

TEST(MakeupBackdrop, TheMirrorFrameSitsInsideTheScreen) {
  const std::string path = std::string(LUMARINE_ASSET_DIR) + "/makeupbg.png";
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  ASSERT_EQ(w, 1024);
  ASSERT_EQ(h, 768);
  // A clear band above the frame, all along the top edge and down both sides.
  EXPECT_EQ(goldIn(s, 0, 24, 0, w), 0) << "the frame touches the top edge";
  EXPECT_EQ(goldIn(s, 0, h, 0, 24), 0) << "the frame touches the left edge";
  EXPECT_EQ(goldIn(s, 0, h, w - 24, w), 0) << "the frame touches the right edge";
  // And the frame is there: its top arc crosses the middle column below that band.
  EXPECT_GT(goldIn(s, 24, 120, 500, 524), 0) << "no frame at the top of the mirror";
  cairo_surface_destroy(s);
}

}  // namespace
}  // namespace assets
