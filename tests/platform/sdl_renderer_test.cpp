// The SDL renderer on the software renderer in memory: where quads land (y up to y down,
// letterboxed, clipped), how they are coloured and blended, the fade, the placeholder, and how
// few geometry calls a frame takes.
#include "engine/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/asset_arrival.h"
#include "engine/assets.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/sdl/sdl_images.h"
#include "engine/texture.h"
#include "probe/probe_assets.h"
#include "rect_quad.h"
#include "temp_dir.h"

namespace engine::sdl {
namespace {

struct Rgb {
  int r, g, b;
};

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(probe::writePng(dir_.file("white.png"), 8, 8, 0xffffffffu, false));
    ASSERT_TRUE(probe::writePng(dir_.file("tiny.png"), 2, 2, 0x646464ffu, false));
    ASSERT_TRUE(probe::writePng(dir_.file("other.png"), 8, 8, 0x00ff00ffu, false));
    ASSERT_TRUE(probe::writeGradientPng(dir_.file("uv.png"), 256, 256));
  }

  // A renderer drawing into a surface of the given size.
  void target(int w, int h) {
    renderer_.reset();
    sdlRenderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SdlImages::kFormat));
    ASSERT_TRUE(surface_);
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_TRUE(sdlRenderer_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), images_);
  }

  Quad quad(const std::string& image, Rect r, std::uint8_t a = 255, Blend blend = Blend::Alpha) {
    return test_quads::rectQuad(cache_.get(image)->id, r, a, blend);
  }

  void draw(Size screen, const std::vector<Quad>& quads, std::uint8_t fade = 0) {
    DrawList list;
    list.setScreen(screen);
    for (const Quad& q : quads) list.add(q);
    list.setFade(fade);
    renderer_->render(list, cache_);
    SDL_RenderPresent(sdlRenderer_.get());
  }

  // Surface pixel at (x, y), top row first.
 public:
  Rgb pixel(int x, int y) const { return at(x, y); }

 protected:
  Rgb at(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    Uint8 r, g, b;
    SDL_GetRGB(p, surface_->format, &r, &g, &b);
    return {r, g, b};
  }

  platform::testing::TempDir dir_;
  headless::PlainFiles files_;
  AssetFolder assets_{dir_.path(), files_};
  headless::Recorder lines_;
  headless::RecordingLog log_{lines_};
  SdlImages images_;
  TextureCache cache_{assets_, images_, log_};
  SurfacePtr surface_;
  RendererPtr sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
};

// The texel a pixel shows, from the gradient picture: (u, v) as 0..255.
std::pair<int, int> texel(Rgb p) {
  return {p.r, p.g};
}

#define EXPECT_RGB(pixel, R, G, B, tolerance)    \
  do {                                           \
    const Rgb px_ = (pixel);                     \
    EXPECT_NEAR(px_.r, R, tolerance) << "red";   \
    EXPECT_NEAR(px_.g, G, tolerance) << "green"; \
    EXPECT_NEAR(px_.b, B, tolerance) << "blue";  \
  } while (0)

TEST_F(SdlRendererTest, SceneYUpLandsYDown) {
  target(100, 100);
  draw({100, 100}, {quad("tiny.png", {0, 0, 20, 20})});
  EXPECT_RGB(at(10, 90), 100, 100, 100, 2);  // bottom-left of the scene is the bottom of the picture
  EXPECT_RGB(at(10, 10), 0, 0, 0, 0);
  EXPECT_RGB(at(50, 90), 0, 0, 0, 0);
}

TEST_F(SdlRendererTest, AWiderOutputLetterboxesAndClipsToThePicture) {
  target(200, 100);
  // Wider than the screen on both sides: nothing may reach the bars.
  draw({100, 100}, {quad("tiny.png", {-30, 0, 160, 100})});
  EXPECT_RGB(at(49, 50), 0, 0, 0, 0);
  EXPECT_RGB(at(50, 50), 100, 100, 100, 2);
  EXPECT_RGB(at(149, 50), 100, 100, 100, 2);
  EXPECT_RGB(at(150, 50), 0, 0, 0, 0);
  EXPECT_EQ(renderer_->lastLetterbox().offsetX, 50);
}

TEST_F(SdlRendererTest, AHighDensityOutputScalesUp) {
  target(200, 200);
  draw({100, 100}, {quad("tiny.png", {0, 0, 10, 10})});
  EXPECT_RGB(at(5, 195), 100, 100, 100, 2);
  EXPECT_RGB(at(15, 185), 100, 100, 100, 2);
  EXPECT_RGB(at(25, 175), 0, 0, 0, 0);
}

TEST_F(SdlRendererTest, TintOpacityAndBlendModes) {
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    Rgb expected;
  };
  Quad red = quad("white.png", {0, 0, 10, 10});
  red.g = red.b = 0;
  const std::vector<Case> cases = {
      {"tinted red", {red}, {255, 0, 0}},
      {"half opacity over black", {quad("white.png", {0, 0, 10, 10}, 128)}, {128, 128, 128}},
      {"alpha over alpha keeps the top",
       {quad("tiny.png", {0, 0, 10, 10}), quad("tiny.png", {0, 0, 10, 10})},
       {100, 100, 100}},
      {"additive adds up",
       {quad("tiny.png", {0, 0, 10, 10}, 255, Blend::Additive),
        quad("tiny.png", {0, 0, 10, 10}, 255, Blend::Additive)},
       {200, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target(10, 10);
    draw({10, 10}, c.quads);
    EXPECT_RGB(at(5, 5), c.expected.r, c.expected.g, c.expected.b, 3);
  }
}

TEST_F(SdlRendererTest, TheFadeDarkensEverything) {
  for (const auto& [fade, level] : {std::pair{0, 100}, std::pair{128, 50}, std::pair{255, 0}}) {
    target(10, 10);
    draw({10, 10}, {quad("tiny.png", {0, 0, 10, 10})}, static_cast<std::uint8_t>(fade));
    EXPECT_RGB(at(5, 5), level, level, level, 2);
  }
}

TEST_F(SdlRendererTest, AMissingImageShowsTheMagentaChecker) {
  target(64, 64);
  draw({64, 64}, {quad("nowhere.png", {0, 0, 64, 64})});
  EXPECT_EQ(lines_.lines(), (std::vector<std::string>{"missing nowhere.png"}));
  int magenta = 0, white = 0;
  for (int y = 0; y < 64; y += 4)
    for (int x = 0; x < 64; x += 4) {
      const Rgb p = at(x, y);
      magenta += p.r > 200 && p.g < 60 && p.b > 200;
      white += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(magenta, 50);
  EXPECT_GT(white, 50);
}

// Files that arrive only when the test says so; every picture's design size is known ahead.
class LateFiles final : public AssetArrival {
 public:
  bool screenArrived(std::string_view) override { return true; }
  bool fileArrived(std::string_view name) override { return in.count(std::string(name)) > 0; }
  void waiting(bool) override {}
  std::optional<Size> pictureSize(std::string_view) override { return Size{8, 8}; }
  std::set<std::string> in;
};

TEST_F(SdlRendererTest, APictureOnItsWayIsDrawnAsNothingAndThenAsItself) {
  LateFiles late;
  TextureCache cache{assets_, images_, log_, 1, &late};
  target(64, 64);
  auto drawLate = [&] {
    DrawList list;
    list.setScreen({64, 64});
    list.add(test_quads::rectQuad(cache.get("late.png")->id, {0, 0, 64, 64}, 255, Blend::Alpha));
    renderer_->render(list, cache);
    SDL_RenderPresent(sdlRenderer_.get());
  };
  drawLate();
  EXPECT_RGB(at(10, 10), 0, 0, 0, 0);  // neither the checker nor anything else
  EXPECT_RGB(at(40, 50), 0, 0, 0, 0);
  ASSERT_TRUE(probe::writePng(dir_.file("late.png"), 8, 8, 0x00ff00ffu, false));
  late.in.insert("late.png");
  cache.settleArrivals();
  drawLate();
  EXPECT_RGB(at(10, 10), 0, 255, 0, 2);
  EXPECT_RGB(at(40, 50), 0, 255, 0, 2);
  EXPECT_TRUE(lines_.lines().empty());
}

// Largest error, in levels, between the texel a pixel shows and the one it should show, over a grid
// of pixels inside the quad; `uvAt` gives the right texture coordinates for an output pixel.
template <class UvAt>
int worstTexelError(const SdlRendererTest* t, int w, int h, UvAt uvAt) {
  int worst = 0;
  for (int y = 2; y < h; y += 13)
    for (int x = 2; x < w; x += 11) {
      const auto [u, v] = uvAt(x + 0.5f, y + 0.5f);
      if (u < 0.02f || u > 0.98f || v < 0.02f || v > 0.98f) continue;  // edges, where filtering blends
      const auto [tu, tv] = texel(t->pixel(x, y));
      worst = std::max(
          {worst, std::abs(tu - static_cast<int>(u * 255)), std::abs(tv - static_cast<int>(v * 255))});
    }
  return worst;
}

TEST_F(SdlRendererTest, PicturesAcrossTheEdgesShowTheRightTexels) {
  // SDL's software renderer alone draws these wrongly (or crashes); see QuadClipper.
  ASSERT_TRUE(probe::writeGradientPng(dir_.file("big.png"), 790, 1112));
  struct Case {
    const char* what;
    Rect scene;  // scene rectangle of the picture (y up) on a 1024 x 768 screen
    bool mirrored;
  };
  for (const Case c : {Case{"below the bottom, unscaled", {10, -564, 790, 1112}, false},
                       Case{"left and below", {-395, -564, 790, 1112}, false},
                       Case{"scaled, across the top", {100, 300, 400, 600}, false},
                       Case{"mirrored, across the right", {700, 100, 790, 500}, true}}) {
    SCOPED_TRACE(c.what);
    target(1024, 768);
    Quad q = quad("big.png", c.scene);
    if (c.mirrored) {
      std::swap(q.corners[0], q.corners[1]);
      std::swap(q.corners[2], q.corners[3]);
    }
    draw({1024, 768}, {q});
    const float left = c.scene.minX(), top = 768 - c.scene.maxY();
    EXPECT_LE(worstTexelError(this, 1024, 768,
                              [&](float x, float y) {
                                float u = (x - left) / c.scene.size.width;
                                if (c.mirrored) u = 1 - u;
                                return std::pair{u, (y - top) / c.scene.size.height};
                              }),
              4);
  }
}

TEST_F(SdlRendererTest, TurnedPicturesAcrossTheEdgesAreDrawnSafely) {
  // Turned geometry over the target's edge made SDL's software renderer crash.
  ASSERT_TRUE(probe::writeGradientPng(dir_.file("big.png"), 790, 1112));
  target(1024, 768);
  for (int i = 0; i < 16; ++i) {
    Quad q = quad("big.png", {0, 0, 1, 1});
    const float cx = static_cast<float>(i % 4) * 340 - 10, cy = static_cast<float>(i / 4) * 260 - 10;
    const float a = 0.1f + static_cast<float>(i) * 0.37f, c = std::cos(a), s = std::sin(a);
    const float dx[4] = {-395, 395, 395, -395}, dy[4] = {-556, -556, 556, 556};
    for (int k = 0; k < 4; ++k) q.corners[k] = {cx + dx[k] * c - dy[k] * s, cy + dx[k] * s + dy[k] * c};
    draw({1024, 768}, {q});
    // The picture's centre texel (u, v = 0.5) lands on the quad's centre where that is on screen.
    const int px = static_cast<int>(cx), py = 767 - static_cast<int>(cy);
    if (px >= 0 && px < 1024 && py >= 0 && py < 768) {
      const auto [u, v] = texel(at(px, py));
      EXPECT_NEAR(u, 128, 6) << i;
      EXPECT_NEAR(v, 128, 6) << i;
    }
  }
}

TEST_F(SdlRendererTest, SamplingFollowsTheScreenSizeWhenAskedTo) {
  struct Case {
    Size screen;
    int outW, outH;
    SDL_ScaleMode expected;
  } cases[] = {{{1024, 768}, 1024, 768, SDL_ScaleModeNearest},   // pixel for pixel
               {{1024, 768}, 2048, 1536, SDL_ScaleModeLinear},   // a window twice as large
               {{2048, 1536}, 2048, 1536, SDL_ScaleModeLinear},  // pictures drawn at twice their size
               {{800, 480}, 800, 480, SDL_ScaleModeLinear},      // and shrunk
               {{1024, 768}, 1024, 768, SDL_ScaleModeNearest}};
  target(8, 8);
  EXPECT_EQ(renderer_->scaleMode(), SDL_ScaleModeLinear) << "until asked";
  for (const Case& c : cases) {
    target(c.outW, c.outH);
    renderer_->chooseScaleModeBySize({1024, 768});
    draw(c.screen, {quad("white.png", {10, 10, 8, 8})});
    EXPECT_EQ(renderer_->scaleMode(), c.expected)
        << c.screen.width << "x" << c.screen.height << " on " << c.outW;
  }
}

TEST_F(SdlRendererTest, OneGeometryCallPerRunOfTextureAndBlend) {
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    std::size_t calls;
  };
  const Rect r{0, 0, 5, 5};
  const std::vector<Case> cases = {
      {"nothing", {}, 0},
      {"one texture", {quad("white.png", r), quad("white.png", r), quad("white.png", r)}, 1},
      {"order is kept", {quad("white.png", r), quad("other.png", r), quad("white.png", r)}, 3},
      {"runs", {quad("white.png", r), quad("white.png", r), quad("other.png", r), quad("other.png", r)}, 2},
      {"blend splits a run", {quad("white.png", r), quad("white.png", r, 255, Blend::Additive)}, 2},
      {"missing images share the checker", {quad("gone1.png", r), quad("gone2.png", r)}, 1},
  };
  target(10, 10);
  for (const Case& c : cases) {
    draw({10, 10}, c.quads);
    EXPECT_EQ(renderer_->lastBatchCount(), c.calls) << c.what;
  }
}

}  // namespace
}  // namespace engine::sdl
