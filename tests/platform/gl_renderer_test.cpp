// The GL renderer in a real window under Xvfb, on the desktop GL context the game asks for and on an
// ES 2 context, against the SDL renderer on the software renderer drawing the same list: where quads
// land, letterboxing, tint, opacity, both blends, the fade, the placeholder, turned pictures, how
// few draw calls a frame takes and when it is handed to the driver (label "display").
#include "engine/sdl/gl_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_arrival.h"
#include "engine/assets.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/sdl/image_prefetch.h"
#include "engine/sdl/sdl_images.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/texture.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"
#include "probe/probe_app.h"
#include "probe/probe_assets.h"
#include "rect_quad.h"
#include "temp_dir.h"

namespace engine::sdl {
namespace {

// RGBA bytes, top row first.
using Pixels = std::vector<std::uint8_t>;

struct Rgb {
  int r, g, b;
};

// The parameter: whether the context is ES 2 (else the desktop GL the game asks for).
class GlRendererTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(probe::writePng(dir_.file("white.png"), 8, 8, 0xffffffffu, false));
    ASSERT_TRUE(probe::writePng(dir_.file("tiny.png"), 2, 2, 0x646464ffu, false));
    ASSERT_TRUE(probe::writePng(dir_.file("other.png"), 8, 8, 0x00ff00ffu, false));
    ASSERT_TRUE(probe::writePng(dir_.file("glass.png"), 8, 8, 0xff000080u, false));  // half-transparent red
    ASSERT_TRUE(probe::writeGradientPng(dir_.file("uv.png"), 256, 256));
    // Wide transparent margins round a small spot, as the game's character layers have; and nothing.
    ASSERT_TRUE(probe::writeSpotPng(dir_.file("spot.png"), 64, 64, 40, 8, 56, 30, 0xe08040ffu));
    ASSERT_TRUE(probe::writeSpotPng(dir_.file("clear.png"), 16, 16, 0, 0, 0, 0, 0xffffffffu));
  }
  void TearDown() override {
    close();
    // The ES request would otherwise reach the windows of the tests after this one.
    SDL_GL_ResetAttributes();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A window of `w` x `h` with the game's GL bits and the context of the parameter, and the renderer
  // on it.
  void open(int w, int h) {
    // SDL chooses GLX or EGL as it loads the GL library; under ctest's parallel load an ES request
    // came back as a desktop context now and then (never in a run of these tests alone). A second
    // try with the video subsystem started afresh gets the context asked for.
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
      }
      ASSERT_NO_FATAL_FAILURE(tryOpen(w, h));
      const std::string version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
      if ((version.rfind("OpenGL ES", 0) == 0) == GetParam()) return;
      std::fprintf(stderr, "gl renderer test: asked for %s, got %s; trying again\n",
                   GetParam() ? "ES 2" : "desktop GL", version.c_str());
    }
    FAIL() << "no context of the kind asked for";
  }
  void tryOpen(int w, int h) {
    close();
    SDL_GL_ResetAttributes();
    platform::requestGl(GLContextAttrs{});
    if (GetParam()) platform::requestGles2();
    window_.reset(SDL_CreateWindow("gl renderer test", 0, 0, w, h, SDL_WINDOW_OPENGL));
    ASSERT_TRUE(window_) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_.get());
    ASSERT_TRUE(context_) << SDL_GetError();
    std::string error;
    renderer_ = GlRenderer::create(window_.get(), images_, &error);
    ASSERT_TRUE(renderer_) << error;
    ASSERT_TRUE(gl_.load(&error)) << error;
    w_ = w;
    h_ = h;
  }
  void close() {
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    window_.reset();
  }

  Quad quad(const std::string& image, Rect r, std::uint8_t a = 255, Blend blend = Blend::Alpha) {
    return test_quads::rectQuad(cache_.get(image)->id, r, a, blend);
  }
  static DrawList list(Size screen, const std::vector<Quad>& quads, std::uint8_t fade = 0) {
    DrawList l;
    l.setScreen(screen);
    for (const Quad& q : quads) l.add(q);
    l.setFade(fade);
    return l;
  }

  // Draws through GL and reads the drawable back; the list's textures are `cache`'s where one is
  // given.
  Pixels drawGl(const DrawList& l, const TextureCache* cache = nullptr) {
    renderer_->render(l, cache ? *cache : cache_);
    Pixels bottomUp(static_cast<std::size_t>(w_ * h_ * 4));
    gl_.ReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    SDL_GL_SwapWindow(window_.get());
    Pixels out(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(w_) * 4;
    for (int y = 0; y < h_; ++y)
      std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h_ - 1 - y) * row), row,
                  out.begin() + static_cast<std::ptrdiff_t>(y * row));
    return out;
  }
  // The same list through the SDL renderer on SDL's software renderer, in memory.
  Pixels drawSoftware(const DrawList& l, const TextureCache* cache = nullptr) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr soft(SDL_CreateSoftwareRenderer(s.get()));
    SdlRenderer r(soft.get(), images_);
    r.render(l, cache ? *cache : cache_);
    SDL_RenderPresent(soft.get());
    const auto* p = static_cast<const std::uint8_t*>(s->pixels);
    Pixels out;
    for (int y = 0; y < h_; ++y) out.insert(out.end(), p + y * s->pitch, p + y * s->pitch + w_ * 4);
    return out;
  }
  Rgb at(const Pixels& p, int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
    return {p[i], p[i + 1], p[i + 2]};
  }

  platform::testing::TempDir dir_;
  headless::PlainFiles files_;
  AssetFolder assets_{dir_.path(), files_};
  headless::Recorder lines_;
  headless::RecordingLog log_{lines_};
  SdlImages images_;
  TextureCache cache_{assets_, images_, log_};
  WindowPtr window_;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  GlFunctions gl_;
  int w_ = 0, h_ = 0;
};

#define EXPECT_RGB(pixel, R, G, B, tolerance)    \
  do {                                           \
    const Rgb px_ = (pixel);                     \
    EXPECT_NEAR(px_.r, R, tolerance) << "red";   \
    EXPECT_NEAR(px_.g, G, tolerance) << "green"; \
    EXPECT_NEAR(px_.b, B, tolerance) << "blue";  \
  } while (0)

// A quad turned by `degrees` about its centre (scene units, y up).
Quad turned(Quad q, float degrees) {
  Vec2 c{0, 0};
  for (const Vec2& p : q.corners) c = {c.x + p.x / 4, c.y + p.y / 4};
  const float a = degrees * static_cast<float>(M_PI) / 180, cs = std::cos(a), sn = std::sin(a);
  for (Vec2& p : q.corners) {
    const Vec2 d{p.x - c.x, p.y - c.y};
    p = {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
  }
  return q;
}

TEST_P(GlRendererTest, DrawsWhatTheSoftwareRendererDraws) {
  struct Case {
    const char* what;
    int w, h;  // output
    Size screen;
    std::vector<Quad> quads;
    std::uint8_t fade;
    // Checked pixels (output, y down) and the colour each must show.
    std::vector<std::pair<SDL_Point, Rgb>> expect;
  };
  Quad red = quad("white.png", {0, 0, 10, 10});
  red.g = red.b = 0;
  const Rgb black{0, 0, 0}, grey{100, 100, 100};
  const std::vector<Case> cases = {
      {"scene y up lands y down",
       100,
       100,
       {100, 100},
       {quad("tiny.png", {0, 0, 20, 20})},
       0,
       {{{10, 90}, grey}, {{10, 10}, black}, {{50, 90}, black}}},
      {"a wider output letterboxes and nothing reaches the bars",
       200,
       100,
       {100, 100},
       {quad("tiny.png", {-30, 0, 160, 100})},
       0,
       {{{49, 50}, black}, {{50, 50}, grey}, {{149, 50}, grey}, {{150, 50}, black}}},
      {"a taller output letterboxes above and below",
       100,
       200,
       {100, 100},
       {quad("tiny.png", {0, -50, 100, 200})},
       0,
       {{{50, 49}, black}, {{50, 50}, grey}, {{50, 149}, grey}, {{50, 150}, black}}},
      {"a high density output scales up",
       200,
       200,
       {100, 100},
       {quad("tiny.png", {0, 0, 10, 10})},
       0,
       {{{5, 195}, grey}, {{15, 185}, grey}, {{25, 175}, black}}},
      {"tinted red", 10, 10, {10, 10}, {red}, 0, {{{5, 5}, {255, 0, 0}}}},
      {"half opacity over black",
       10,
       10,
       {10, 10},
       {quad("white.png", {0, 0, 10, 10}, 128)},
       0,
       {{{5, 5}, {128, 128, 128}}}},
      {"a half-transparent picture over another",
       10,
       10,
       {10, 10},
       {quad("other.png", {0, 0, 10, 10}), quad("glass.png", {0, 0, 10, 10})},
       0,
       {{{5, 5}, {128, 127, 0}}}},
      {"an opaque picture over another hides it",
       10,
       10,
       {10, 10},
       {quad("other.png", {0, 0, 10, 10}), quad("tiny.png", {0, 0, 10, 10})},
       0,
       {{{5, 5}, grey}}},
      {"additive adds up",
       10,
       10,
       {10, 10},
       {quad("tiny.png", {0, 0, 10, 10}, 255, Blend::Additive),
        quad("tiny.png", {0, 0, 10, 10}, 255, Blend::Additive)},
       0,
       {{{5, 5}, {200, 200, 200}}}},
      {"additive at half opacity adds half",
       10,
       10,
       {10, 10},
       {quad("tiny.png", {0, 0, 10, 10}), quad("white.png", {0, 0, 10, 10}, 128, Blend::Additive)},
       0,
       {{{5, 5}, {228, 228, 228}}}},
      {"the fade darkens the picture",
       10,
       10,
       {10, 10},
       {quad("tiny.png", {0, 0, 10, 10})},
       128,
       {{{5, 5}, {50, 50, 50}}}},
      {"a full fade is black", 10, 10, {10, 10}, {quad("tiny.png", {0, 0, 10, 10})}, 255, {{{5, 5}, black}}},
      {"the fade stays off the bars",
       200,
       100,
       {100, 100},
       {quad("white.png", {0, 0, 100, 100})},
       128,
       {{{20, 50}, black}, {{100, 50}, {127, 127, 127}}}},
      {"a turned, tinted, translucent gradient",
       256,
       256,
       {256, 256},
       {turned(quad("uv.png", {40, 40, 216, 216}, 200), 30)},
       0,
       {}},
      {"a turned picture across the edge",
       128,
       128,
       {128, 128},
       {turned(quad("uv.png", {-40, 20, 100, 160}), 20)},
       0,
       {}},
      // Drawn cut to the spot and a texel round it: nothing of the spot may go, nothing else show.
      {"a spot in a wide margin", 64, 64, {64, 64}, {quad("other.png", {0, 0, 64, 64}), quad("spot.png", {0, 0, 64, 64})},
       0, {{{48, 20}, {224, 128, 64}}, {{40, 8}, {224, 128, 64}}, {{55, 29}, {224, 128, 64}}, {{39, 20}, {0, 255, 0}},
       {{56, 20}, {0, 255, 0}}, {{48, 7}, {0, 255, 0}}, {{48, 30}, {0, 255, 0}}, {{10, 50}, {0, 255, 0}}}},
      // Four pixels a texel, sampled linearly: pixel 159 is 3/8 of the way from texel 39 (alpha 0) to
      // the spot's first texel, and must show that much of it; pixel 157 reaches no spot texel.
      {"a spot in a wide margin, magnified: its edge fades over a texel", 256, 256, {256, 256},
       {quad("other.png", {0, 0, 256, 256}), quad("spot.png", {0, 0, 256, 256})}, 0,
       {{{159, 76}, {84, 207, 24}}, {{157, 76}, {0, 255, 0}}, {{163, 76}, {224, 128, 64}}}},
      {"a spot in a wide margin, magnified, turned, tinted and translucent", 256, 256, {256, 256},
       {quad("other.png", {0, 0, 256, 256}), [&] {
          Quad q = turned(quad("spot.png", {-64, -64, 384, 384}, 180), 25);
          q.b = 60;
          return q;
        }()},
       0, {{{250, 250}, {0, 255, 0}}}},
      {"a spot in a wide margin, added", 64, 64, {64, 64},
       {quad("tiny.png", {0, 0, 64, 64}), quad("spot.png", {0, 0, 64, 64}, 255, Blend::Additive)}, 0,
       {{{48, 20}, {255, 228, 164}}, {{10, 50}, grey}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(open(c.w, c.h));
    const DrawList l = list(c.screen, c.quads, c.fade);
    const Pixels gl = drawGl(l), soft = drawSoftware(l);
    for (const auto& [p, rgb] : c.expect) {
      SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
      EXPECT_RGB(at(gl, p.x, p.y), rgb.r, rgb.g, rgb.b, 3);
    }
    // GL and the software renderer differ by a level or two inside and more along edges.
    long far = 0, total = 0;
    for (std::size_t i = 0; i < gl.size(); i += 4)
      for (std::size_t k = 0; k < 3; ++k) {
        const int d = std::abs(gl[i + k] - soft[i + k]);
        total += d;
        far += d > 32;
      }
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(gl.size() / 4 * 3), 2.0) << "mean difference";
    EXPECT_LT(static_cast<double>(far) / static_cast<double>(gl.size() / 4 * 3), 0.02) << "far-off pixels";
  }
}

// A picture of the 2x set has the design size of its 1x twin (half its pixels); drawn as the game
// draws it on a screen of twice the design size (scaled by 2), its texels land pixel for pixel.
TEST_P(GlRendererTest, APictureOfTheDoubleSetLandsPixelForPixelAtTwiceItsDesignSize) {
  std::filesystem::create_directory(dir_.file("2x"));
  ASSERT_TRUE(probe::writeStripesPng(dir_.file("2x/stripes.png"), 16, 16));
  TextureCache twice{assets_, images_, log_, 2};
  const Texture* t = twice.get("stripes.png");
  ASSERT_EQ(t->size, Size(8, 8));
  ASSERT_EQ(t->scale, 2);
  ASSERT_NO_FATAL_FAILURE(open(32, 32));
  const DrawList l =
      list({32, 32}, {test_quads::rectQuad(t->id, {8, 8, 2 * t->size.width, 2 * t->size.height})});
  const Pixels gl = drawGl(l, &twice), soft = drawSoftware(l, &twice);
  for (const Pixels* p : {&gl, &soft})
    for (int y : {8, 15, 23})
      for (int x = 6; x < 26; ++x) {
        SCOPED_TRACE((p == &gl ? "gl at " : "software at ") + std::to_string(x) + ", " + std::to_string(y));
        const int level = x < 8 || x >= 24 || (x - 8) % 2 == 0 ? 0 : 255;
        EXPECT_RGB(at(*p, x, y), level, level, level, 8);
      }
  EXPECT_TRUE(lines_.lines().empty());
}

TEST_P(GlRendererTest, AMissingImageShowsTheMagentaChecker) {
  ASSERT_NO_FATAL_FAILURE(open(64, 64));
  const Pixels gl = drawGl(list({64, 64}, {quad("nowhere.png", {0, 0, 64, 64})}));
  EXPECT_EQ(lines_.lines(), (std::vector<std::string>{"missing nowhere.png"}));
  int magenta = 0, white = 0;
  for (int y = 0; y < 64; y += 4)
    for (int x = 0; x < 64; x += 4) {
      const Rgb p = at(gl, x, y);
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

TEST_P(GlRendererTest, APictureOnItsWayIsDrawnAsNothingAndThenAsItself) {
  ASSERT_NO_FATAL_FAILURE(open(64, 64));
  LateFiles late;
  TextureCache cache{assets_, images_, log_, 1, &late};
  const auto lateList = [&] {
    return list({64, 64},
                {test_quads::rectQuad(cache.get("late.png")->id, {0, 0, 64, 64}, 255, Blend::Alpha)});
  };
  Pixels gl = drawGl(lateList(), &cache);
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{40, 50}}) {
    const Rgb p = at(gl, x, y);
    EXPECT_EQ(p.r + p.g + p.b, 0) << "neither the checker nor anything else at " << x << "," << y;
  }
  ASSERT_TRUE(probe::writePng(dir_.file("late.png"), 8, 8, 0x00ff00ffu, false));
  late.in.insert("late.png");
  cache.settleArrivals();
  gl = drawGl(lateList(), &cache);
  const Rgb p = at(gl, 40, 50);
  EXPECT_NEAR(p.r, 0, 2);
  EXPECT_NEAR(p.g, 255, 2);
  EXPECT_NEAR(p.b, 0, 2);
  EXPECT_TRUE(lines_.lines().empty());
}

TEST_P(GlRendererTest, RunsOfOnePictureAndBlendAreOneDrawCall) {
  ASSERT_NO_FATAL_FAILURE(open(100, 100));
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    std::uint8_t fade;
    std::size_t calls;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0, 0},
      {"one picture", {quad("tiny.png", {0, 0, 10, 10}), quad("tiny.png", {20, 0, 10, 10})}, 0, 1},
      {"two pictures", {quad("tiny.png", {0, 0, 10, 10}), quad("other.png", {20, 0, 10, 10})}, 0, 2},
      {"back to the first",
       {quad("tiny.png", {0, 0, 10, 10}), quad("other.png", {20, 0, 10, 10}),
        quad("tiny.png", {40, 0, 10, 10})},
       0,
       3},
      {"a blend change",
       {quad("tiny.png", {0, 0, 10, 10}), quad("tiny.png", {20, 0, 10, 10}, 255, Blend::Additive)},
       0,
       2},
      {"translucent after opaque",
       {quad("tiny.png", {0, 0, 10, 10}), quad("tiny.png", {20, 0, 10, 10}, 100)},
       0,
       2},
      {"the fade", {quad("tiny.png", {0, 0, 10, 10})}, 100, 2},
      // Untinted quads are drawn by a program of their own.
      {"a tint change",
       {quad("glass.png", {0, 0, 10, 10}),
        [&] {
          Quad q = quad("glass.png", {20, 0, 10, 10});
          q.g = 200;
          return q;
        }()},
       0,
       2},
      {"a wholly transparent picture costs nothing",
       {quad("tiny.png", {0, 0, 10, 10}), quad("clear.png", {0, 0, 10, 10}),
        quad("tiny.png", {20, 0, 10, 10})},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawGl(list({100, 100}, c.quads, c.fade));
    EXPECT_EQ(renderer_->lastBatchCount(), c.calls);
  }
}

TEST_P(GlRendererTest, ARunLongerThanTheIndexBufferIsDrawnWhole) {
  // One quad a pixel, after one quad of another picture, so that the long run starts inside the
  // index buffer's reach and goes past it: it goes on in a second call, and the last quads land where
  // they should, in the brighter blue of the quads past the reach.
  const int w = 160, h = 120;
  ASSERT_NO_FATAL_FAILURE(open(w, h));
  const std::size_t n = static_cast<std::size_t>(w * h);
  ASSERT_GT(n, GlQuadBatcher::kQuadsPerWindow);
  std::vector<Quad> quads = {quad("other.png", {0, 0, 1, 1})};
  for (std::size_t i = 1; i < n; ++i) {
    const float x = static_cast<float>(i % w), y = static_cast<float>(i / w);
    Quad q = quad("white.png", {x, y, 1, 1});
    q.b = i < GlQuadBatcher::kQuadsPerWindow ? 100 : 200;
    quads.push_back(q);
  }
  const Pixels gl = drawGl(list({static_cast<float>(w), static_cast<float>(h)}, quads));
  EXPECT_EQ(renderer_->lastBatchCount(), 3u);
  for (const std::size_t i :
       {std::size_t{1}, GlQuadBatcher::kQuadsPerWindow - 1, GlQuadBatcher::kQuadsPerWindow, n - 1}) {
    SCOPED_TRACE(i);
    const int x = static_cast<int>(i % w), yUp = static_cast<int>(i / w);
    EXPECT_RGB(at(gl, x, h - 1 - yUp), 255, 255, i < GlQuadBatcher::kQuadsPerWindow ? 100 : 200, 2);
  }
  EXPECT_RGB(at(gl, 0, h - 1), 0, 255, 0, 2);
}

TEST_P(GlRendererTest, ALongFrameIsHandedOverInPartsOfTheCountSet) {
  // Runs of 1 x 1 quads, each in its own colour, on rows of their own: a run that takes the quads since
  // the last hand-over to the count set is followed by a flush unless it is the last; the pixels are
  // those of one frame drawn whole. Flushing is plain GL, so any context takes any count.
  const int w = 160, h = 20;
  ASSERT_NO_FATAL_FAILURE(open(w, h));
  EXPECT_EQ(renderer_->flushEvery(), 0u) << "a new renderer hands frames over whole";
  struct Case {
    const char* what;
    std::size_t every;      // the setting; 0 never
    std::vector<int> runs;  // quads in each
    std::size_t flushes;
  };
  const Case cases[] = {
      {"never, the default", 0, {600, 10, 150}, 0},
      {"a frame of the game's size", 500, {100, 60, 200}, 0},
      {"a run past the count, then more", 500, {600, 10, 150}, 1},
      {"runs adding up to the count", 500, {300, 300, 300, 300}, 1},
      {"a long last run", 500, {10, 1200}, 0},
      {"a smaller count", 250, {300, 300, 300, 300}, 3},
      {"every run", 1, {5, 5, 5}, 2},
      {"never again", 0, {300, 300, 300, 300}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer_->setFlushEvery(c.every);
    EXPECT_EQ(renderer_->flushEvery(), c.every);
    std::vector<Quad> quads;
    for (std::size_t r = 0; r < c.runs.size(); ++r)
      for (int i = 0; i < c.runs[r]; ++i) {
        // Alternate blends part the runs; over black both give the quad's colour.
        Quad q = quad("white.png", {static_cast<float>(i % w), static_cast<float>(r * 4 + i / w), 1, 1}, 255,
                      r % 2 ? Blend::Additive : Blend::Alpha);
        q.r = static_cast<std::uint8_t>(50 + 50 * r);
        quads.push_back(q);
      }
    const Pixels gl = drawGl(list({static_cast<float>(w), static_cast<float>(h)}, quads));
    EXPECT_EQ(renderer_->lastFlushCount(), c.flushes);
    EXPECT_EQ(renderer_->lastBatchCount(), c.runs.size());
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
      SCOPED_TRACE(r);
      const int last = c.runs[r] - 1, yUp = static_cast<int>(r) * 4 + last / w;
      EXPECT_RGB(at(gl, last % w, h - 1 - yUp), 50 + 50 * static_cast<int>(r), 255, 255, 2);
    }
  }
}

// Pictures made textures ahead of their first frame (from a decode ahead) draw exactly as pictures
// made when drawn, the trimmed one included, and are the textures that frame uses; a picture
// something asked for already is not made ahead.
TEST_P(GlRendererTest, APictureMadeAheadDrawsAsOneMadeWhenDrawn) {
  ASSERT_NO_FATAL_FAILURE(open(100, 100));
  ImagePrefetch prefetch({}, 1);
  images_.usePrefetch(&prefetch);
  const std::vector<std::string> names = {"spot.png", "uv.png"};
  std::vector<std::string> ahead;
  for (const std::string& n : names) ahead.push_back(*assets_.pathOf(n));
  images_.wantAhead(ahead);
  std::vector<std::string> adopted;
  for (int i = 0; i < 5000 && adopted.size() < ahead.size(); ++i) {
    for (std::string& p : images_.adoptAhead()) adopted.push_back(std::move(p));
    SDL_Delay(1);
  }
  ASSERT_EQ(adopted, ahead);
  for (const std::string& path : ahead) EXPECT_GT(renderer_->uploadAhead(path), 0u) << path;
  EXPECT_EQ(renderer_->uploadAhead(ahead[0]), 0u) << "made twice";
  EXPECT_EQ(renderer_->aheadCount(), 2u);
  const DrawList l =
      list({100, 100}, {quad("white.png", {0, 0, 100, 100}), quad("spot.png", {10, 10, 64, 64}),
                        turned(quad("uv.png", {40, 30, 50, 50}), 30)});
  EXPECT_EQ(renderer_->uploadAhead(ahead[0]), 0u) << "asked for by the texture cache: no longer ahead";
  const Pixels madeAhead = drawGl(l);
  EXPECT_EQ(renderer_->aheadCount(), 0u) << "the frame did not use what was made ahead";
  images_.usePrefetch(nullptr);
  // A renderer of its own makes every picture as it draws it.
  ASSERT_NO_FATAL_FAILURE(open(100, 100));
  EXPECT_EQ(drawGl(l), madeAhead);
}

// Quads of colour and opacity 255 drawn by the program that leaves the colour out give the bytes
// the tinting program gives them: opaque, translucent, added, cut to their texels, turned, scaled
// down and up, sampled linearly and nearest, between tinted quads and under the fade.
TEST_P(GlRendererTest, AnUntintedQuadDrawsAsTheTintingProgramDrawsIt) {
  Quad tinted = turned(quad("uv.png", {60, 50, 90, 90}, 200), 15);
  tinted.r = 90;
  const std::vector<Quad> quads = {
      quad("uv.png", {0, 0, 300, 300}),
      turned(quad("uv.png", {-30, 40, 170, 170}), 33),
      turned(quad("glass.png", {100, 20, 150, 110}), -20),
      tinted,
      turned(quad("spot.png", {30, 120, 230, 230}), 71),
      quad("spot.png", {150, 150, 23, 23}),
      turned(quad("tiny.png", {200, 10, 80, 80}, 255, Blend::Additive), 8),
      turned(quad("uv.png", {170, 170, 37, 37}), 52),
  };
  for (const std::uint8_t fade : {std::uint8_t{0}, std::uint8_t{90}})
    for (const SDL_ScaleMode mode : {SDL_ScaleModeLinear, SDL_ScaleModeNearest}) {
      SCOPED_TRACE(testing::Message()
                   << (mode == SDL_ScaleModeLinear ? "linear" : "nearest") << ", fade " << int{fade});
      ASSERT_NO_FATAL_FAILURE(open(300, 300));
      renderer_->setScaleMode(mode);
      const DrawList l = list({300, 300}, quads, fade);
      GLint ownProgram = 0, tintingProgram = 0;
      const Pixels own = drawGl(l);
      gl_.GetIntegerv(GL_CURRENT_PROGRAM, &ownProgram);
      const std::size_t calls = renderer_->lastBatchCount();
      renderer_->setUntintedProgram(false);
      const Pixels tinting = drawGl(l);
      gl_.GetIntegerv(GL_CURRENT_PROGRAM, &tintingProgram);
      // The tinted quad and the fade are the tinting program's runs either way; the last untinted
      // quad is drawn by the other program only when it is on.
      EXPECT_EQ(renderer_->lastBatchCount(), calls);
      if (fade == 0) EXPECT_NE(ownProgram, tintingProgram);
      std::size_t differ = 0;
      for (std::size_t i = 0; i < own.size(); ++i) differ += own[i] != tinting[i];
      EXPECT_EQ(differ, 0u) << "bytes that differ";
    }
}

TEST_P(GlRendererTest, KnowsWhetherItsContextIsMesasCpuRasteriser) {
  // The query the game's choice of hand-over rests on: read from the driver's own name.
  ASSERT_NO_FATAL_FAILURE(open(16, 16));
  const std::string name = renderer_->glRendererName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(renderer_->cpuRasteriser(), name.rfind("llvmpipe", 0) == 0) << name;
  EXPECT_EQ(platform::glFlushEvery(*renderer_), renderer_->cpuRasteriser() ? 2000u : 0u) << name;
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Es2" : "DesktopGl";
                         });

// The shell's window as the game opens it, and the session drawing the probe's first frame into it:
// through its own GL context, or through SDL's renderer where that is chosen or the GL renderer
// cannot work.
TEST(GlWindowTest, TheGameWindowDrawsThroughItsOwnGlContextOrFallsBackToSdlsRenderer) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  platform::testing::TempDir assets;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  struct Case {
    const char* what;
    bool ownGl;
    const char* driverHint;  // SDL_RENDER_DRIVER, or null
    bool refuseGl;           // the context is not current when the session makes its renderer
    bool drawsWithGl;
  };
  const Case cases[] = {
      {"the game's window", true, nullptr, false, true},
      {"a window that does not ask for it", false, nullptr, false, false},
      {"SDL's software renderer chosen by hint", true, "software", false, false},
      {"SDL's GL renderer chosen by hint", true, "opengl", false, false},
      {"a context the GL renderer cannot use", true, nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.driverHint) SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.driverHint);
    platform::Window::Settings ws;
    ws.title = "gl window test";
    ws.ownGl = c.ownGl;
    std::string error;
    std::unique_ptr<platform::Window> window = platform::Window::open(ws, &error);
    ASSERT_TRUE(window) << error;
    if (c.refuseGl) SDL_GL_MakeCurrent(window->sdl(), nullptr);
    {
      engine::headless::PlainFiles files;
      platform::Session::Config config;
      config.assetDir = assets.path();
      config.files = &files;
      config.out = nullptr;
      config.drawIn(*window);
      platform::Session session(config, std::make_unique<probe::ProbeApp>());
      EXPECT_EQ(window->glContext() != nullptr, c.drawsWithGl);
      EXPECT_EQ(window->renderer() != nullptr, !c.drawsWithGl);
      ASSERT_EQ(session.glRenderer() != nullptr, c.drawsWithGl);
      if (const GlRenderer* gl = session.glRenderer())
        EXPECT_EQ(gl->flushEvery(), platform::glFlushEvery(*gl)) << "handed over as the game has it";
      ASSERT_TRUE(session.launch());
      session.tick(0);
      session.drawWithoutStepping();
      // The face's middle and the button's (window pixels, y down), read before the frame is shown.
      auto pixel = [&](int x, int y) -> Uint32 {
        Uint8 p[4] = {};
        if (window->renderer()) {
          SDL_Rect r{x, y, 1, 1};
          SDL_RenderReadPixels(window->renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4);
        } else {
          GlFunctions gl;
          if (gl.load(nullptr)) gl.ReadPixels(x, 767 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        }
        return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
      };
      EXPECT_EQ(pixel(512, 384), 0xf0a050u) << "the face";
      EXPECT_EQ(pixel(256, 576), 0x3060e0u) << "the button";
      EXPECT_EQ(pixel(900, 700), 0u) << "nothing";
      window->present();
      EXPECT_EQ(window->view({1024, 768}).outputWidth, 1024);
    }
    window.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_GL_ResetAttributes();
    SDL_Quit();
  }
}

// As the SDL renderer's window does: a window grown wider shows the picture letterboxed at its new
// size, and input maps to it the same way.
TEST(GlWindowTest, AResizedWindowLetterboxesThePicture) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  platform::testing::TempDir assets;
  ASSERT_TRUE(probe::writePng(assets.file("white.png"), 4, 4, 0xffffffffu, false));
  {
    platform::Window::Settings ws;
    ws.title = "gl window test";
    ws.ownGl = true;
    std::string error;
    std::unique_ptr<platform::Window> window = platform::Window::open(ws, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->glContext());
    window->show();
    platform::WindowEvents events(*window, {1024, 768});
    SDL_SetWindowSize(window->sdl(), 1280, 768);
    int w = 0, h = 0;
    for (int i = 0; i < 100 && w != 1280; ++i) {
      events.poll();
      SDL_GL_GetDrawableSize(window->sdl(), &w, &h);
      SDL_Delay(20);
    }
    ASSERT_EQ(w, 1280) << "the window did not grow";
    EXPECT_EQ(window->view({1024, 768}).letterbox.offsetX, 128);

    headless::PlainFiles files;
    AssetFolder folder(assets.path(), files);
    headless::Recorder lines;
    headless::RecordingLog log(lines);
    SdlImages images;
    TextureCache cache(folder, images, log);
    DrawList list;
    list.setScreen({1024, 768});
    list.add(test_quads::rectQuad(cache.get("white.png")->id, Rect(0, 0, 1024, 768)));
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(window->sdl(), images, &error);
    ASSERT_TRUE(renderer) << error;
    GlFunctions gl;
    ASSERT_TRUE(gl.load(&error)) << error;
    // The back buffer may take the new size at the first swap after the resize, as in the frame loop.
    renderer->render(list, cache);
    window->present();
    renderer->render(list, cache);
    auto pixel = [&](int x, int y) {
      Uint8 p[4] = {};
      gl.ReadPixels(x, 767 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
      return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(pixel(64, 384), 0u) << "the left bar";
    EXPECT_EQ(pixel(640, 384), 0xffffffu) << "the picture";
    EXPECT_EQ(pixel(1215, 384), 0u) << "the right bar";
    EXPECT_EQ(renderer->lastLetterbox().offsetX, 128);
    window->present();
  }
  SDL_Quit();
}

// The game's window resized across the line between picture sets, and back: the session switches
// sets as the live loop tells it the window changed, and the face stays where it was drawn.
TEST(GlWindowTest, AWindowResizedAcrossTheLineSwitchesPictureSets) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  platform::testing::TempDir assets;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  std::filesystem::create_directory(assets.file("2x"));
  ASSERT_TRUE(
      probe::writePng(assets.file("2x/face.png"), 2 * probe::kFaceSize, 2 * probe::kFaceSize, 0xf0a050ffu));
  {
    platform::Window::Settings ws;
    ws.title = "gl window test";
    ws.ownGl = true;
    std::string error;
    std::unique_ptr<platform::Window> window = platform::Window::open(ws, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->glContext());
    window->show();
    headless::PlainFiles files;
    platform::Session::Config config;
    config.assetDir = assets.path();
    config.files = &files;
    config.out = nullptr;
    config.drawIn(*window);
    platform::Session session(config, std::make_unique<probe::ProbeApp>());
    ASSERT_TRUE(session.launch());
    EXPECT_EQ(session.pictureScale(), 1);
    const engine::Texture* face = session.director().textures().get("face.png");
    platform::WindowEvents events(*window, {1024, 768});
    GlFunctions gl;
    ASSERT_TRUE(gl.load(&error)) << error;
    struct Step {
      int w, h, scale;
    } steps[] = {{1600, 900, 2}, {1024, 768, 1}};
    for (const Step& step : steps) {
      SCOPED_TRACE(std::to_string(step.w) + "x" + std::to_string(step.h));
      SDL_SetWindowSize(window->sdl(), step.w, step.h);
      int w = 0, h = 0;
      for (int i = 0; i < 100 && w != step.w; ++i) {
        events.poll();
        SDL_GL_GetDrawableSize(window->sdl(), &w, &h);
        SDL_Delay(20);
      }
      ASSERT_EQ(w, step.w) << "the window did not take its size";
      session.followDrawableSize();
      EXPECT_EQ(session.pictureScale(), step.scale);
      EXPECT_EQ(face->scale, step.scale);
      // The back buffer may take the new size at the first swap after the resize, as in the frame loop.
      session.drawWithoutStepping();
      window->present();
      session.drawWithoutStepping();
      Uint8 p[4] = {};
      gl.ReadPixels(step.w / 2, step.h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
      EXPECT_EQ(static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2], 0xf0a050u)
          << "the face";
      window->present();
    }
  }
  SDL_Quit();
}

TEST(GlRendererWithoutContextTest, IsRefusedSoThatTheCallerFallsBack) {
  SdlImages images;
  std::string error;
  EXPECT_EQ(GlRenderer::create(nullptr, images, &error), nullptr);
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace engine::sdl
