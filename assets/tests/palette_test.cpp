// Pictures written with a palette show as their full-colour rendering does, within the bound; a
// picture a palette would band stays in full colour; the shipped folder holds both kinds as chosen.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/manifest.h"
#include "core/payload.h"
#include "core/png_encoder.h"
#include "core/quantise.h"
#include "image_probe.h"

namespace assets {
namespace {
namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The colour type in the header: 3 palette, 2 RGB, 6 RGBA.
int colourType(const std::string& png) {
  return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1;
}

// The bound checked on its own terms, apart from the encoder's measure (which also holds visible
// pixels beside transparent ones to the edges' limit, and the carried colours to what shows beside
// them): the mean over visible pixels, each pixel's largest change, and transparency kept exactly.
::testing::AssertionResult showsAsFullColour(const RgbaPixels& full, const RgbaPixels& got) {
  if (got.w != full.w || got.h != full.h || got.px.size() != full.px.size())
    return ::testing::AssertionFailure() << "size " << got.w << "x" << got.h;
  double sum = 0;
  std::size_t visible = 0;
  for (int y = 0; y < full.h; ++y)
    for (int x = 0; x < full.w; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * full.w + x) * 4;
      const std::uint8_t *a = &full.px[i], *b = &got.px[i];
      if ((a[3] == 0) != (b[3] == 0) || (a[3] == 255) != (b[3] == 255))
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " alpha " << int(a[3]) << " became " << int(b[3]);
      bool nearVisible = false;
      for (int ny = std::max(0, y - kBleedRings); ny <= std::min(full.h - 1, y + kBleedRings); ++ny)
        for (int nx = std::max(0, x - kBleedRings); nx <= std::min(full.w - 1, x + kBleedRings); ++nx)
          nearVisible |= full.px[(static_cast<std::size_t>(ny) * full.w + nx) * 4 + 3] != 0;
      // Transparent pixels beside a visible one are held closest, then partly transparent ones and
      // the outer carried rings; any other visible pixel is held to the interior's limit.
      bool besideVisible = false;
      for (int ny = std::max(0, y - 1); ny <= std::min(full.h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(full.w - 1, x + 1); ++nx)
          besideVisible |= full.px[(static_cast<std::size_t>(ny) * full.w + nx) * 4 + 3] != 0;
      const int limit = a[3] == 0     ? (besideVisible ? kMaxCarriedDifference
                                         : nearVisible ? kMaxEdgeDifference
                                                       : 255)
                        : a[3] != 255 ? kMaxEdgeDifference
                                      : kMaxInteriorDifference;
      for (int c = 0; c < 4; ++c) {
        const int d = std::abs(int(a[c]) - int(b[c]));
        if (a[3] != 0) sum += d;
        if (d > limit && (c < 3 || a[3] != 0))
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " (alpha " << int(a[3])
                                               << ") channel " << c << " moved " << d;
      }
      visible += a[3] != 0;
    }
  const double mean = visible ? sum / double(visible * 4) : 0;
  if (mean >= kMaxMeanDifference) return ::testing::AssertionFailure() << "mean difference " << mean;
  return ::testing::AssertionSuccess();
}

Surface draw(int w, int h, const std::function<void(cairo_t*)>& paint) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(s.get());
  paint(cr);
  cairo_destroy(cr);
  return s;
}

struct Drawing {
  const char* what;
  int w, h;
  std::function<void(cairo_t*)> paint;
  bool palette;  // expected to be written with one
};

// Drawings like the game's: flat shapes with soft edges, gradients in a shape, an opaque backdrop,
// and a gradient of more colours than a palette holds, which must be refused.
const std::vector<Drawing>& drawings() {
  static const std::vector<Drawing> all = {
      {"flat shapes with antialiased edges", 120, 90,
       [](cairo_t* cr) {
         cairo_set_source_rgb(cr, 0.9, 0.3, 0.5);
         cairo_arc(cr, 45, 45, 30.5, 0, 2 * M_PI);
         cairo_fill(cr);
         cairo_set_source_rgba(cr, 0.2, 0.6, 0.9, 0.7);
         cairo_rectangle(cr, 60.3, 20.6, 45.2, 50.1);
         cairo_fill(cr);
       },
       true},
      {"a radial gradient in a circle, over a transparent ground", 160, 160,
       [](cairo_t* cr) {
         cairo_pattern_t* p = cairo_pattern_create_radial(70, 70, 5, 80, 80, 70);
         cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.85, 0.9);
         cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.2, 0.45);
         cairo_set_source(cr, p);
         cairo_arc(cr, 80, 80, 66.3, 0, 2 * M_PI);
         cairo_fill(cr);
         cairo_pattern_destroy(p);
       },
       true},
      {"an opaque backdrop with a soft vertical gradient", 200, 150,
       [](cairo_t* cr) {
         cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 150);
         cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.8, 0.95);
         cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.85, 0.9);
         cairo_set_source(cr, p);
         cairo_paint(cr);
         cairo_pattern_destroy(p);
       },
       true},
      {"a two-way gradient of 4096 colours, which a palette bands", 64, 64,
       [](cairo_t* cr) {
         for (int y = 0; y < 64; ++y)
           for (int x = 0; x < 64; ++x) {
             cairo_set_source_rgb(cr, x * 4 / 255.0, y * 4 / 255.0, 0.5);
             cairo_rectangle(cr, x, y, 1, 1);
             cairo_fill(cr);
           }
       },
       false},
  };
  return all;
}

TEST(Palette, PicturesWrittenWithAPaletteShowAsTheirFullColourRendering) {
  for (const Drawing& d : drawings()) {
    const Surface s = draw(d.w, d.h, d.paint);
    const RgbaPixels full = fullColourPixels(s.get());
    PngChoice choice;
    const std::string bytes = encodePng(s.get(), &choice);
    const RgbaPixels got = test::decodeRgba(bytes);
    ASSERT_EQ(got.w, d.w) << d.what;
    EXPECT_EQ(choice.kind == PngKind::Palette, d.palette) << d.what;
    EXPECT_EQ(colourType(bytes) == PNG_COLOR_TYPE_PALETTE, d.palette) << d.what;
    if (d.palette) {
      EXPECT_TRUE(showsAsFullColour(full, got)) << d.what;
    } else {
      // Refused by the bound, not by a failure to quantise, and written losslessly instead.
      EXPECT_TRUE(choice.quantised) << d.what;
      EXPECT_FALSE(withinBound(choice.difference)) << d.what;
      EXPECT_GE(choice.difference.mean, kMaxMeanDifference) << d.what;
      EXPECT_EQ(got.px, full.px) << d.what;
    }
  }
}

// The carried colours are in the palette: a faint coloured ring round a shape, beside fully
// transparent pixels, keeps its colour there, in a picture of more colours than a palette holds.
TEST(Palette, TransparentEdgesKeepTheColourTheyCarry) {
  const Surface s = draw(96, 96, [](cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 96, 96);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.55, 0.65);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.3, 0.5);
    cairo_set_source(cr, p);
    cairo_arc(cr, 48, 48, 40.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  const RgbaPixels full = fullColourPixels(s.get());
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i < full.px.size(); i += 4)
    colours.push_back(std::uint32_t(full.px[i]) << 24 | full.px[i + 1] << 16 | full.px[i + 2] << 8 |
                      full.px[i + 3]);
  std::sort(colours.begin(), colours.end());
  ASSERT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 256);
  PngChoice choice;
  const RgbaPixels got = test::decodeRgba(encodePng(s.get(), &choice));
  ASSERT_EQ(choice.kind, PngKind::Palette)
      << "mean " << choice.difference.mean << ", edges " << choice.difference.edgeMax << ", carried "
      << choice.difference.carriedMax;
  int carried = 0;
  for (std::size_t i = 0; i < full.px.size(); i += 4) {
    if (full.px[i + 3] != 0 || (full.px[i] | full.px[i + 1] | full.px[i + 2]) == 0) continue;
    ++carried;
    ASSERT_EQ(got.px[i + 3], 0);
    for (int c = 0; c < 3; ++c)
      EXPECT_LE(std::abs(int(got.px[i + c]) - int(full.px[i + c])), kMaxEdgeDifference);
  }
  EXPECT_GT(carried, 200);
}

TEST(Palette, TheSamePictureGivesTheSameBytes) {
  const Drawing& d = drawings()[1];
  const Surface a = draw(d.w, d.h, d.paint), b = draw(d.w, d.h, d.paint);
  EXPECT_EQ(encodePng(a.get()), encodePng(b.get()));
}

// The shipped folder against the same pictures written in full colour: every palette picture
// decodes and stays within the bound of its full-colour rendering; every full-colour one is that
// rendering, and its palette picture misses the bound. The kinds and figures go to
// picture-kinds.txt beside the test's files.
TEST(Palette, EveryShippedPictureIsTheKindItsBoundChose) {
  const fs::path out = fs::path(LUMARINE_TEST_TMP) / "full-colour";
  fs::remove_all(out);
  fs::create_directories(LUMARINE_TEST_TMP);
  const std::string cmd = "LUMARINE_FULL_COLOUR_PNG=1 '" + std::string(LUMARINE_ASSETGEN) + "' --manifest '" +
                          LUMARINE_ASSET_MANIFEST + "' --particles '" + LUMARINE_PARTICLE_SOURCES +
                          "' --out '" + out.string() + "' --jobs 2 > '" +
                          (fs::path(LUMARINE_TEST_TMP) / "full-colour.log").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<std::string> errors;
  const Manifest m = Manifest::load(LUMARINE_ASSET_MANIFEST, errors);
  ASSERT_TRUE(errors.empty());
  std::ostringstream kinds;
  int palette = 0, fullColour = 0;
  for (const std::string& name : m.names()) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
    const std::string shipped = slurp(std::string(LUMARINE_ASSET_DIR) + "/" + name);
    const std::string reference = slurp((out / name).string());
    const RgbaPixels full = test::decodeRgba(reference);
    ASSERT_GT(full.w, 0) << name;
    ASSERT_NE(colourType(reference), PNG_COLOR_TYPE_PALETTE) << name;
    if (colourType(shipped) == PNG_COLOR_TYPE_PALETTE) {
      ++palette;
      EXPECT_TRUE(showsAsFullColour(full, test::decodeRgba(shipped))) << name;
      kinds << "palette " << name << '\n';
    } else {
      ++fullColour;
      EXPECT_EQ(shipped, reference) << name;
      const auto q = quantise(full);
      const Difference d = q ? difference(full, q->expand(full.w, full.h)) : Difference{};
      EXPECT_TRUE(!q || !withinBound(d)) << name << " would have kept within the bound";
      kinds << "full-colour " << name << " mean " << d.mean << " edge " << d.edgeMax << " carried "
            << d.carriedMax << " outline " << d.outlineMax << " interior " << d.interiorMax
            << (d.coverageKept ? "" : " coverage changed") << (q ? "" : " not quantised") << '\n';
    }
  }
  std::ofstream(fs::path(LUMARINE_TEST_TMP) / "picture-kinds.txt") << kinds.str();
  // Most of the art is flat colour: a palette for nearly every picture.
  EXPECT_GT(palette, 2 * fullColour) << kinds.str();
  fs::remove_all(out);
}

}  // namespace
}  // namespace assets
