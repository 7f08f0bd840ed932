// Transparent pixels beside visible ones carry their colour, so that linear sampling at screen sizes
// other than the design size draws no dark outline round a picture; nothing visible changes.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/manifest.h"
#include "core/payload.h"
#include "core/png_encoder.h"

namespace assets {
namespace {

// PNG bytes decoded to straight RGBA, the way the game's image loaders see them.
struct Straight {
  int w = 0, h = 0;
  bool hasAlpha = false;
  std::vector<std::uint8_t> px;
  const std::uint8_t* at(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

Straight decode(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Straight out;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) return Straight{};
  out.w = static_cast<int>(image.width);
  out.h = static_cast<int>(image.height);
  return out;
}

struct Pixel {
  int x, y;
  std::array<std::uint8_t, 4> premultiplied;  // r, g, b, a as cairo holds them
};

// A w x h cairo image, transparent but for the given pixels.
Surface surfaceWith(int w, int h, const std::vector<Pixel>& pixels) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y) std::fill_n(data + y * stride, w * 4, 0);
  for (const Pixel& p : pixels) {
    const auto& c = p.premultiplied;
    reinterpret_cast<std::uint32_t*>(data + p.y * stride)[p.x] =
        std::uint32_t(c[3]) << 24 | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

TEST(EdgeColour, RingsRoundAPixelTakeItsColourAtAlphaZeroAndNoFurther) {
  // The dot off centre, so that the rings meet the border on two sides.
  constexpr int kSize = 2 * kBleedRings + 6, kMid = kSize / 2 - 1;
  const Surface s = surfaceWith(kSize, kSize, {{kMid, kMid, {200, 40, 10, 255}}});
  const Straight img = decode(encodePng(s.get()));
  ASSERT_EQ(img.w, kSize);
  ASSERT_TRUE(img.hasAlpha);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int ring = std::max(std::abs(x - kMid), std::abs(y - kMid));
      const std::uint8_t* p = img.at(x, y);
      const std::array<int, 4> got{p[0], p[1], p[2], p[3]};
      const std::array<int, 4> want = ring == 0             ? std::array<int, 4>{200, 40, 10, 255}
                                      : ring <= kBleedRings ? std::array<int, 4>{200, 40, 10, 0}
                                                            : std::array<int, 4>{0, 0, 0, 0};
      EXPECT_EQ(got, want) << "pixel " << x << "," << y;
    }
}

// A red and a blue pixel with room for exactly both sets of rings between them: each side takes
// its own colour, and the pixel where they meet the mean of its neighbours in both.
TEST(EdgeColour, RingsGrowingFromTwoColoursMeetHalfWay) {
  constexpr int kWidth = 2 * kBleedRings + 1, kMeet = kWidth / 2;
  const Surface s = surfaceWith(kWidth, 1, {{0, 0, {240, 0, 0, 255}}, {kWidth - 1, 0, {0, 0, 240, 255}}});
  const Straight img = decode(encodePng(s.get()));
  ASSERT_EQ(img.w, kWidth);
  for (int x = 0; x < kWidth; ++x) {
    const std::uint8_t* p = img.at(x, 0);
    const int alpha = x == 0 || x == kWidth - 1 ? 255 : 0;
    const std::array<int, 4> want = x < kMeet   ? std::array<int, 4>{240, 0, 0, alpha}
                                    : x > kMeet ? std::array<int, 4>{0, 0, 240, alpha}
                                                : std::array<int, 4>{120, 0, 120, 0};
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), want) << "pixel " << x;
  }
}

// Each case: a row of pixels, all of which must keep exactly what they show (premultiplied value
// rounding back to cairo's), and the straight colour wanted of the first one within 1.
struct KeepCase {
  const char* what;
  std::vector<std::array<std::uint8_t, 4>> row;
  std::array<int, 3> firstColour;
};

TEST(EdgeColour, PartlyTransparentPixelsShowAsDrawnAndFaintOnesTakeTheirNeighboursColour) {
  const std::vector<KeepCase> cases = {
      {"half-transparent blue", {{0, 0, 64, 128}}, {0, 0, 128}},
      // Plain division would read (0, 0, 255): a stray pure blue.
      {"faint edge of a purple patch", {{0, 0, 1, 1}, {75, 45, 127, 255}}, {75, 45, 128}},
      {"faint grey beside red", {{1, 1, 1, 3}, {250, 0, 0, 255}}, {127, 43, 43}},
  };
  for (const KeepCase& c : cases) {
    std::vector<Pixel> pixels;
    for (std::size_t i = 0; i < c.row.size(); ++i) pixels.push_back({static_cast<int>(i), 0, c.row[i]});
    const Surface s = surfaceWith(static_cast<int>(c.row.size()), 1, pixels);
    const Straight img = decode(encodePng(s.get()));
    ASSERT_EQ(img.w, static_cast<int>(c.row.size())) << c.what;
    for (std::size_t i = 0; i < c.row.size(); ++i) {
      const std::uint8_t* p = img.at(static_cast<int>(i), 0);
      const unsigned a = c.row[i][3];
      EXPECT_EQ(p[3], a) << c.what;
      for (int ch = 0; ch < 3 && a > 0; ++ch)
        EXPECT_EQ((p[ch] * a + 127) / 255, c.row[i][ch]) << c.what << ", pixel " << i << ", channel " << ch;
    }
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(img.at(0, 0)[ch], c.firstColour[ch], 1) << c.what << ", channel " << ch;
  }
}

TEST(EdgeColour, AnOpaquePictureIsWrittenWithoutAlpha) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2));
  cairo_t* cr = cairo_create(s.get());
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
  cairo_paint(cr);
  cairo_destroy(cr);
  const Straight img = decode(encodePng(s.get()));
  ASSERT_EQ(img.w, 3);
  EXPECT_FALSE(img.hasAlpha);
  EXPECT_EQ(img.at(2, 1)[2], 153);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game's own pictures: every transparent pixel beside clearly visible ones (their alphas adding
// up to at least one opaque pixel's) carries their alpha-weighted mean colour. Stored straight, a
// faint neighbour's colour is only known to within 0.5 * 255 / alpha, hence the tolerance.
TEST(EdgeColour, EveryGeneratedPictureCarriesColourIntoItsTransparentEdge) {
  std::vector<std::string> errors;
  const Manifest m = Manifest::load(LUMARINE_ASSET_MANIFEST, errors);
  ASSERT_TRUE(errors.empty());
  std::vector<std::string> files;
  for (const std::string& name : m.names())
    if (extensionOf(name) == ".png") files.insert(files.end(), {name, scaledName(name, 2)});
  int pictures = 0;
  for (const std::string& name : files) {
    const Straight img = decode(slurp(std::string(LUMARINE_ASSET_DIR) + "/" + name));
    ASSERT_GT(img.w, 0) << name;
    ++pictures;
    int bad = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        if (img.at(x, y)[3] != 0) continue;
        std::array<unsigned, 3> sum{};
        unsigned alphas = 0;
        for (int ny = std::max(0, y - 1); ny <= std::min(img.h - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(img.w - 1, x + 1); ++nx) {
            const std::uint8_t* n = img.at(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += n[c] * n[3];
            alphas += n[3];
          }
        if (alphas < 255) continue;
        for (int c = 0; c < 3; ++c) {
          const int mean = static_cast<int>(sum[c] / alphas), got = img.at(x, y)[c];
          if (std::abs(got - mean) > 6 && bad++ < 3)
            ADD_FAILURE() << name << " pixel " << x << "," << y << " channel " << c << ": " << got
                          << ", its visible neighbours' colour " << mean;
        }
      }
  }
  EXPECT_GT(pictures, 0);
}

// The twins' edges carry colour as their pictures' do: linear sampling reads the 2 x 2 texels round
// a point whatever the scale (the renderer makes no mipmaps), so the ring leaves the 2x picture,
// shown at 0.7 to 1.04 of its pixels, the same room as the 1x one. Checked on the white particle
// star, whose every ring pixel is white and every pixel beyond black.
TEST(EdgeColour, ThePicturesAndTheirTwinsCarryColourOnePixelOut) {
  for (int scale : {1, 2}) {
    const std::string name = scaledName("particle_star.png", scale);
    const Straight img = decode(slurp(std::string(LUMARINE_ASSET_DIR) + "/" + name));
    ASSERT_GT(img.w, 0) << name;
    int ringPixels = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        if (img.at(x, y)[3] != 0) continue;
        int distance = 1 << 20;  // to the nearest visible pixel, in rings
        for (int vy = 0; vy < img.h; ++vy)
          for (int vx = 0; vx < img.w; ++vx)
            if (img.at(vx, vy)[3] != 0)
              distance = std::min(distance, std::max(std::abs(vx - x), std::abs(vy - y)));
        const int rgb = img.at(x, y)[0] + img.at(x, y)[1] + img.at(x, y)[2];
        if (distance <= kBleedRings) ++ringPixels;
        EXPECT_EQ(rgb, distance <= kBleedRings ? 3 * 255 : 0)
            << name << " pixel " << x << "," << y << ", ring " << distance;
      }
    EXPECT_GT(ringPixels, 4 * kBleedRings * scale) << name;
  }
}

}  // namespace
}  // namespace assets
