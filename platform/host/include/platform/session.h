// One run of the game: the application object, the director, and the services lent to it (PNG
// decoding, the printed contract lines, optionally the speakers and a window's renderer). Windowed
// and headless runs print the same lines because both go through the same recorder.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/headless/recorder.h"
#include "engine/redraw_gate.h"
#include "engine/sdl/sdl_images.h"
#include "platform/grid_mapping.h"

namespace engine::sdl {
class GlRenderer;
class ImagePrefetch;
class SdlAudio;
class SdlRenderer;
class SurfaceShot;
}  // namespace engine::sdl

namespace platform {

class AdTee;
class AudioTee;
class InputWriter;
class Window;

class Session {
 public:
  struct Config {
    std::string assetDir;
    engine::Size visible{1024, 768};
    bool speakers = false;                   // also play sounds through SDL_mixer
    SDL_Renderer* windowRenderer = nullptr;  // not owned; draw every frame there (null: headless)
    // Not owned; a window whose GL context is current: draw every frame there with the GL renderer
    // instead. Should the renderer not work in that context, `glRefused` is asked for an SDL
    // renderer on the window to draw with (null: draw nothing).
    SDL_Window* glWindow = nullptr;
    std::function<SDL_Renderer*()> glRefused;
    std::FILE* out = stdout;              // not owned; where the contract lines go (null: nowhere)
    engine::FileSource* files = nullptr;  // not owned, required: plain files, or Android's assets
    engine::AdBridge* ads = nullptr;      // not owned; also told every ad request (the app's networks)
    engine::sdl::ImagePrefetch* prefetch =
        nullptr;  // not owned, outlives the session; pictures decoded ahead
    // The picture set to read (1, or 2 for the asset folder's "2x" set); 0 chooses by
    // pictureScaleFor from the pixels drawn into: the window's drawable, or the visible size when
    // headless. A port that knows its screen better sets it (the page, from the canvas's device
    // pixels).
    int pictureScale = 0;
    // Not owned, outlives the session; where files come while the game runs (the browser's), says
    // which have arrived (null: all are there, as on the desktop).
    engine::AssetArrival* arrival = nullptr;
    // The asset names of the pictures to have ready while the screen of layer type `screen` is on
    // show: those of the screens that can open next. With a prefetch, they are decoded on its
    // workers while the screen idles, then made textures a few a frame (see Session::tick); with an
    // arrival hook, it is told them as each screen starts (AssetArrival::prefer), so that their
    // files come first.
    std::function<std::vector<std::string>(const std::string& screen)> picturesAhead;

    // Draws in `window` (not owned, outlives the session): with the GL renderer where it has a GL
    // context of its own, SDL's renderer on it should that refuse; else with its SDL renderer.
    void drawIn(Window& window);
  };

  Session(Config config, std::unique_ptr<engine::Application> app);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The app's launch hook; false when it reports failure.
  bool launch();
  engine::Director& director() { return *director_; }
  engine::Application& app() { return *app_; }
  // The speakers' backend (null unless Config::speakers); it may still be opening.
  engine::sdl::SdlAudio* speakers() { return speakers_.get(); }
  GridMapping grid() const { return GridMapping(config_.visible); }
  // The picture set the textures are read from (see Config::pictureScale).
  int pictureScale() const { return director_->textures().pictureScale(); }
  // Reads pictures from the set of `scale` from the next frame on, those on screen too (see
  // engine::TextureCache::usePictureScale): for a port that follows its screen itself.
  void usePictureScale(int scale);
  // The window's drawable may have changed size (a resize, fullscreen): where the Config left the
  // choice of set to the session, switches to the set pictureScaleFor now gives. Cheap when nothing
  // changes: a size query.
  void followDrawableSize();

  // From now on every input is written to `writer` (not owned; null stops recording).
  void setWriter(InputWriter* writer) { writer_ = writer; }
  bool recording() const { return writer_ != nullptr; }

  // Queues a touch for the next frame; while recording the point is snapped to a grid point.
  void queueTouch(engine::TouchPhase phase, int finger, engine::Vec2 scene);
  // One frame of `dt` seconds. Drawn into the window renderer, if any, only when it differs from the
  // frame drawn last (see engine::RedrawGate); presenting is the caller's, after takeDrawnFrame().
  // With Config::picturesAhead, a frame that opens no new screen then takes what the prefetch has
  // decoded and makes textures of up to kAheadBytesPerFrame of it (at least one picture).
  void tick(float dt);
  // What one frame makes into textures ahead at most: a full-screen picture (3 MB) and some small
  // ones (on llvmpipe the slowest frame of a round of the screens, these frames included, stayed
  // under 7 ms; see bench/sdl/first_visit.cpp).
  static constexpr std::size_t kAheadBytesPerFrame = std::size_t{4} << 20;
  // Pictures decoded ahead and waiting to be made textures.
  std::size_t aheadWaiting() const { return uploads_.size(); }
  // Draws the frame as it stands into the window's renderer, without stepping the game (the first
  // frame, shown before any input or script command is taken); the caller presents it. Does nothing
  // without a window.
  void drawWithoutStepping();
  // Whether a frame was drawn into the window's renderer since the last call: present it then, and
  // only then (the window keeps showing the last frame presented).
  bool takeDrawnFrame() { return gate_ && gate_->takeDrawn(); }
  // The window's picture was lost or changed under the game (an expose, a resize, a restore, lost
  // textures): the next frame is drawn whatever it shows.
  void spoilWindow() {
    if (gate_) gate_->spoil();
  }
  // Frames drawn into the window and frames held back because nothing had changed.
  std::uint64_t framesDrawn() const { return gate_ ? gate_->framesDrawn() : 0; }
  std::uint64_t framesSkipped() const { return gate_ ? gate_->framesSkipped() : 0; }
  // Lifecycle moves; each does nothing when the app is already there.
  void background();
  void foreground();
  bool inBackground() const { return background_; }

  // The scene on screen as JSON ("null" before the first scene).
  std::string dump() const;
  // Renders the current frame with the software renderer and writes it as a PNG at `path`.
  bool writeShot(const std::string& path, std::string* error);
  // Renders the current frame with the software renderer and keeps nothing: headless runs that
  // should still pass every frame through a real renderer (monkey runs under the sanitizers).
  bool drawOffscreen(std::string* error);
  // A shot or offscreen draw failed for want of memory: the run cannot go on as asked.
  bool outOfMemory() const;

  // The GL renderer drawing into the window; null when SDL's renderer does, or nothing (headless).
  const engine::sdl::GlRenderer* glRenderer() const { return glRenderer_.get(); }

  void print(std::string_view line);
  void flush();
  // Types of every scene that started so far ("home", "drumview", ...).
  const std::set<std::string>& scenesSeen() const { return scenes_; }

 private:
  // What frames are drawn into, in pixels: the window's drawable, else the visible size.
  engine::Size outputPixels() const;
  // Where the sampling turns to nearest (see GlRenderer::chooseScaleModeBySize).
  void choosePictureSampling(int scale);

  Config config_;
  engine::headless::Recorder recorder_;
  engine::headless::RecordingAudio printedAudio_{recorder_};
  engine::headless::RecordingAds ads_{recorder_};
  engine::headless::RecordingLog log_{recorder_};
  std::unique_ptr<engine::sdl::SdlAudio> speakers_;
  std::unique_ptr<AudioTee> tee_;
  std::unique_ptr<AdTee> adTee_;
  engine::sdl::SdlImages images_;
  std::unique_ptr<engine::sdl::SdlRenderer> sdlRenderer_;
  std::unique_ptr<engine::sdl::GlRenderer> glRenderer_;
  engine::Renderer* renderer_ = nullptr;      // one of the two, or none (headless)
  std::unique_ptr<engine::RedrawGate> gate_;  // in front of renderer_: the director draws through it
  std::unique_ptr<engine::sdl::SurfaceShot> shots_;
  std::unique_ptr<engine::Application> app_;
  std::unique_ptr<engine::Director> director_;  // last, so that it goes first
  InputWriter* writer_ = nullptr;
  std::set<std::string> scenes_;
  bool background_ = false;
  // Getting the next screens' pictures ready (see Config::picturesAhead).
  void prepareAhead();
  std::string screen_;          // the type of the screen that started last
  bool screenStarted_ = false;  // in this frame: ask for its next screens' pictures in the next
  bool wantAhead_ = false;
  std::deque<std::string> uploads_;  // decoded ahead, to be made textures
};

// How often `renderer` is to hand a frame to the driver before its end (GlRenderer::setFlushEvery)
// in its context, as the game draws: on a CPU rasteriser every 2,000 quads, so that the driver's
// threads fill a large frame's first runs while the rest is still being submitted (the game's
// screens, under 500 quads, go whole; every 500 measured up to a tenth slower on the render mark,
// as each hand-over ends at a barrier where the driver's threads wait for the slowest); on a GPU never,
// since a tiling one would write its tiles out and read them back at every hand-over. The session
// sets it on the renderer it makes; a program that makes its own GL renderer asks here too, to draw
// as the game does.
std::size_t glFlushEvery(const engine::sdl::GlRenderer& renderer);

}  // namespace platform
