// The 2x/ folder: each picture drawn again at two pixels a grid point, for screens that show the
// grid magnified. The engine takes a twin's size in points as its pixel size / 2, so the size must
// be exactly twice; and it must be the same drawing, only sharper.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/manifest.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> pictureNames() {
  std::vector<std::string> errors, out;
  const Manifest m = Manifest::load(LUMARINE_ASSET_MANIFEST, errors);
  EXPECT_TRUE(errors.empty());
  for (const auto& n : m.names())
    if (extensionOf(n) == ".png") out.push_back(n);
  return out;
}

std::string pathOf(const std::string& name) {
  return std::string(LUMARINE_ASSET_DIR) + "/" + name;
}

// A decoded picture as premultiplied r, g, b, a bytes, which do not depend on the colour a fully
// transparent pixel carries.
struct Premultiplied {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  const std::uint8_t* at(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

Premultiplied load(const std::string& path) {
  Premultiplied out;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    out.w = cairo_image_surface_get_width(s);
    out.h = cairo_image_surface_get_height(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    out.px.resize(static_cast<std::size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) {
        const std::uint32_t p =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
        std::uint8_t* o = &out.px[(static_cast<std::size_t>(y) * out.w + x) * 4];
        for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(p >> (16 - 8 * c));
        o[3] = alpha ? static_cast<std::uint8_t>(p >> 24) : 255;
      }
  }
  cairo_surface_destroy(s);
  return out;
}

// The width and height in a PNG's header (0, 0 when the bytes are not a PNG's start).
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head + 12, "IHDR", 4) != 0)
    return {0, 0};
  auto be32 = [&](int at) {
    return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
           std::uint32_t(head[at + 2]) << 8 | head[at + 3];
  };
  return {be32(16), be32(20)};
}

TEST(DoubleSize, EveryPictureHasItsTwinInTwoXAtExactlyTwiceTheSize) {
  std::set<std::string> pictures;
  for (const std::string& name : pictureNames()) {
    pictures.insert(name);
    const auto [w, h] = pngSize(pathOf(name));
    const auto [w2, h2] = pngSize(pathOf(scaledName(name, 2)));
    ASSERT_GT(w, 0u) << name;
    ASSERT_GT(w2, 0u) << scaledName(name, 2) << " is missing or no PNG";
    EXPECT_EQ(w2, 2 * w) << name;
    EXPECT_EQ(h2, 2 * h) << name;
  }
  EXPECT_GT(pictures.size(), 200u);
  // Nothing else: no sound, particle file or stray picture in the twins' folder.
  for (const auto& e : fs::directory_iterator(fs::path(LUMARINE_ASSET_DIR) / "2x"))
    EXPECT_TRUE(pictures.count(e.path().filename().string())) << e.path() << " is not a twin";
}

// How far a twin, averaged 2 x 2 back to the picture's size, is from the picture: the mean
// difference of premultiplied channels over the picture and over its worst tile of 16 x 16 pixels
// (a part drawn at the wrong scale or in pixels shows there even in a big picture).
struct Likeness {
  double mean = 0, worstTile = 0;
};

Likeness likeness(const Premultiplied& one, const Premultiplied& two) {
  constexpr int kTile = 16;
  const int tilesX = (one.w + kTile - 1) / kTile, tilesY = (one.h + kTile - 1) / kTile;
  std::vector<double> tileSum(static_cast<std::size_t>(tilesX) * tilesY);
  std::vector<int> tileCount(tileSum.size());
  double sum = 0;
  for (int y = 0; y < one.h; ++y) {
    const std::uint8_t* p = one.at(0, y);
    const std::uint8_t *top = two.at(0, 2 * y), *bottom = two.at(0, 2 * y + 1);
    for (int x = 0; x < one.w; ++x, p += 4, top += 8, bottom += 8) {
      int d = 0;  // four times the sum of the channels' differences
      for (int c = 0; c < 4; ++c) d += std::abs(top[c] + top[c + 4] + bottom[c] + bottom[c + 4] - 4 * p[c]);
      const double diff = d / 16.0;  // the mean over the channels
      sum += diff;
      const std::size_t t = static_cast<std::size_t>(y / kTile) * tilesX + x / kTile;
      tileSum[t] += diff;
      ++tileCount[t];
    }
  }
  Likeness l;
  l.mean = sum / (static_cast<double>(one.w) * one.h);
  for (std::size_t t = 0; t < tileSum.size(); ++t)
    l.worstTile = std::max(l.worstTile, tileSum[t] / tileCount[t]);
  return l;
}

TEST(DoubleSize, EveryTwinIsTheSameDrawingAveragedBackToItsPicture) {
  int compared = 0;
  for (const std::string& name : pictureNames()) {
    const Premultiplied one = load(pathOf(name)), two = load(pathOf(scaledName(name, 2)));
    if (one.w == 0 || two.w != 2 * one.w || two.h != 2 * one.h) continue;  // the test above says why
    // Measured: at most 1.01 and 2.7 (edges fall a little differently on the finer grid, and each
    // of the two may take a palette that moves it by up to a level on average); outlines of a width
    // fixed in pixels put the worst tile of most pictures above 3.
    const Likeness l = likeness(one, two);
    EXPECT_LT(l.mean, 1.25) << name;
    EXPECT_LT(l.worstTile, 3.0) << name;
    ++compared;
  }
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace assets
