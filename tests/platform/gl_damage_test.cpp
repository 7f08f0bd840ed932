// Drawing only what changed gives the very pixels of drawing everything: a scripted run of frames
// (a pulsing button over translucent layers, a picture cut to its visible part, a spark that comes
// and goes, a turned picture, a quad crossing the screen's edge, a fade, a change of background),
// letterboxed at a scale that samples every picture linearly, drawn through the redraw gate with
// the frame kept in the back buffer and in a texture, and compared byte for byte, frame by frame,
// with the same lists drawn whole. On both contexts (label "display").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/redraw_gate.h"
#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/sdl_images.h"
#include "engine/texture.h"
#include "platform/window.h"
#include "probe/probe_assets.h"
#include "rect_quad.h"
#include "temp_dir.h"

namespace engine::sdl {
namespace {

using Pixels = std::vector<std::uint8_t>;  // RGB, bottom row first
constexpr int kOutW = 170, kOutH = 120;    // the scene's 128 x 96 at 1.25, bars left and right
constexpr Size kScreen{128, 96};
constexpr int kSteps = 28;

struct Param {
  bool es;
  GlRenderer::Keep keep;
};

class GlDamageTest : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(probe::writeGradientPng(dir_.file("uv.png"), 64, 64));
    ASSERT_TRUE(probe::writePng(dir_.file("glass.png"), 8, 8, 0x3080ff80u, false));
    ASSERT_TRUE(probe::writePng(dir_.file("white.png"), 4, 4, 0xffffffffu, false));
    ASSERT_TRUE(probe::writePng(dir_.file("other.png"), 8, 8, 0x20c040ffu));
    ASSERT_TRUE(probe::writeSpotPng(dir_.file("spot.png"), 64, 48, 20, 10, 44, 30, 0xe08040c0u));
  }
  void TearDown() override {
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    window_.reset();
    SDL_GL_ResetAttributes();
    SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The window and a renderer on the context of the parameter.
  void open() {
    SDL_GL_ResetAttributes();
    platform::requestGl(GLContextAttrs{});
    if (GetParam().es) platform::requestGles2();
    // An EGL surface keeps its back buffer when asked; GLX's does not (see GlPreservedSwap).
    if (GetParam().keep == GlRenderer::Keep::BackBuffer) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    window_.reset(SDL_CreateWindow("gl damage test", 0, 0, kOutW, kOutH, SDL_WINDOW_OPENGL));
    ASSERT_TRUE(window_) << SDL_GetError();
    SDL_ShowWindow(window_.get());
    context_ = SDL_GL_CreateContext(window_.get());
    ASSERT_TRUE(context_) << SDL_GetError();
    std::string error;
    renderer_ = GlRenderer::create(window_.get(), images_, &error);
    ASSERT_TRUE(renderer_) << error;
    ASSERT_TRUE(gl_.load(&error)) << error;
  }

  Quad quad(const char* image, Rect r, std::uint8_t a = 255, Blend blend = Blend::Alpha) {
    return test_quads::rectQuad(cache_.get(image)->id, r, a, blend);
  }
  // Frame `i` of the run.
  DrawList frame(int i) {
    DrawList l;
    l.setScreen(kScreen);
    // From frame 18 on another background: a change of the whole screen, drawn whole.
    l.add(quad(i < 18 ? "uv.png" : "other.png", {0, 0, 128, 96}));
    l.add(quad("glass.png", {10.5f, 8.25f, 70, 50}));
    // The button pulses every frame about (40, 30), on fractional pixels.
    const float s = 12 + 3 * std::sin(static_cast<float>(i) * 0.7f);
    Quad button = quad("white.png", {40 - s, 30 - s * 0.6f, 2 * s, 1.2f * s}, 230);
    button.r = 240;
    button.g = 90;
    l.add(button);
    // Still studs over the button's edge: the change's edge passes over them, and each one it
    // reaches must be drawn again over the button's new pixels.
    for (float x : {25.5f, 28.0f, 50.5f, 53.0f}) l.add(quad("other.png", {x, 29, 2.5f, 2.5f}));
    l.add(quad("spot.png", {0, 0, 128, 96}));  // over everything, cut to its visible part
    if (i >= 5 && i <= 8)
      l.add(quad("white.png", {50.0f + static_cast<float>(i), 40, 6, 6}, 180, Blend::Additive));
    Quad turned = quad("uv.png", {96, 10, 20, 14});
    const float a = 0.2f * static_cast<float>(std::clamp(i, 19, 23)), c = std::cos(a), sn = std::sin(a);
    for (Vec2& p : turned.corners) {
      const Vec2 d{p.x - 106, p.y - 17};
      p = {106 + d.x * c - d.y * sn, 17 + d.x * sn + d.y * c};
    }
    l.add(turned);
    if (i >= 24) l.add(quad("glass.png", {-12.0f + 3.0f * static_cast<float>(i - 24), 60, 16, 16}));
    if (i == 14) l.setFade(120);
    return l;
  }

  Pixels read(int w = kOutW, int h = kOutH) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    gl_.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Pixels rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
    return rgb;
  }
  static int differing(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 3)
      n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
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
};

TEST_P(GlDamageTest, DrawingOnlyWhatChangedGivesThePixelsOfDrawingEverything) {
  ASSERT_NO_FATAL_FAILURE(open());
  // The reference: every frame drawn whole, keeping nothing.
  ASSERT_TRUE(renderer_->keepFramesIn(GlRenderer::Keep::Nowhere));
  std::vector<Pixels> whole;
  for (int i = 0; i < kSteps; ++i) {
    renderer_->render(frame(i), cache_);
    EXPECT_EQ(renderer_->lastPart(), GlRenderer::Part::Whole);
    whole.push_back(read());
    SDL_GL_SwapWindow(window_.get());
  }
  if (!renderer_->keepFramesIn(GetParam().keep)) GTEST_SKIP() << "this context cannot keep frames there";
  RedrawGate gate(*renderer_);
  int parts = 0;
  for (int i = 0; i < kSteps; ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    gate.render(frame(i), cache_);
    ASSERT_TRUE(gate.takeDrawn()) << "every frame of the run changes";
    parts += renderer_->lastPart() == GlRenderer::Part::Changed;
    if (i == 14 || i == 15 || i == 18) EXPECT_NE(renderer_->lastPart(), GlRenderer::Part::Changed);
    EXPECT_EQ(differing(read(), whole[static_cast<std::size_t>(i)]), 0) << "pixels unlike the whole frame's";
    SDL_GL_SwapWindow(window_.get());
  }
  // Drawn whole: the first frame, the fade and the frame after it, the new background; in a texture
  // also the first frame of each run of small changes after those. The rest draw their part only.
  EXPECT_GE(parts, kSteps - 7);

  // The window grows wider, the letterbox with it, and the run goes on with small changes: the kept
  // frame is of another size, so the first frame after is drawn whole, and the next draw their part
  // over it.
  constexpr int kWideW = 200;
  SDL_SetWindowSize(window_.get(), kWideW, kOutH);
  int w = 0, h = 0;
  for (int i = 0; i < 100 && w != kWideW; ++i) {
    SDL_PumpEvents();
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    SDL_Delay(20);
  }
  ASSERT_EQ(w, kWideW) << "the window did not grow";
  // The back buffer may take the new size at the first swap after the resize, as in the frame loop.
  SDL_GL_SwapWindow(window_.get());
  std::vector<Pixels> after;
  for (int i : {kSteps, kSteps + 1, kSteps + 2}) {
    gate.render(frame(i), cache_);
    EXPECT_EQ(renderer_->lastPart() == GlRenderer::Part::Changed, i > kSteps) << "frame " << i;
    after.push_back(read(kWideW, kOutH));
    SDL_GL_SwapWindow(window_.get());
  }
  ASSERT_TRUE(renderer_->keepFramesIn(GlRenderer::Keep::Nowhere));
  for (int i : {kSteps, kSteps + 1, kSteps + 2}) {
    renderer_->render(frame(i), cache_);
    EXPECT_EQ(differing(read(kWideW, kOutH), after[static_cast<std::size_t>(i - kSteps)]), 0)
        << "frame " << i << " after the resize: pixels unlike the whole frame's";
    SDL_GL_SwapWindow(window_.get());
  }
}

INSTANTIATE_TEST_SUITE_P(Keeps, GlDamageTest,
                         ::testing::Values(Param{false, GlRenderer::Keep::BackBuffer},
                                           Param{false, GlRenderer::Keep::Texture},
                                           Param{true, GlRenderer::Keep::BackBuffer},
                                           Param{true, GlRenderer::Keep::Texture}),
                         [](const ::testing::TestParamInfo<Param>& i) {
                           return std::string(i.param.es ? "Es2" : "DesktopGl") +
                                  (i.param.keep == GlRenderer::Keep::BackBuffer ? "BackBuffer" : "Texture");
                         });

// The game's window, as the shell opens it under Xvfb on Mesa: through EGL, whose surface keeps
// its pixels across swaps when asked, so that the renderer keeps its frames in the back buffer.
TEST(GlGameWindowTest, KeepsItsFramesInTheBackBuffer) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  {
    platform::Window::Settings ws;
    ws.title = "gl damage test";
    ws.ownGl = true;
    std::string error;
    std::unique_ptr<platform::Window> window = platform::Window::open(ws, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->glContext());
    SdlImages images;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(window->sdl(), images, &error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->framesKeptIn(), GlRenderer::Keep::BackBuffer);
    EXPECT_TRUE(renderer->keepFramesIn(GlRenderer::Keep::Texture)) << "a texture is to be had as well";
  }
  SDL_Quit();
}

}  // namespace
}  // namespace engine::sdl
