// Building the run's services and stepping the game.
#include "platform/session.h"

#include "engine/asset_arrival.h"
#include "engine/dump.h"
#include "engine/scene.h"
#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/surface_shot.h"
#include "platform/ad_tee.h"
#include "platform/audio_tee.h"
#include "platform/input_writer.h"
#include "platform/picture_scale.h"
#include "platform/window.h"

namespace platform {

std::size_t glFlushEvery(const engine::sdl::GlRenderer& renderer) {
  constexpr std::size_t kCpuRasteriserQuads = 2000;
  return renderer.cpuRasteriser() ? kCpuRasteriserQuads : 0;
}

void Session::Config::drawIn(Window& window) {
  windowRenderer = window.renderer();
  if (window.glContext()) {
    glWindow = window.sdl();
    glRefused = [&window] { return window.useSdlRenderer(); };
  }
}

Session::Session(Config config, std::unique_ptr<engine::Application> app)
    : config_(std::move(config)), app_(std::move(app)) {
  recorder_.setEcho([this](const std::string& line) {
    if (line.rfind("scene ", 0) == 0) {
      screen_ = line.substr(6);
      screenStarted_ = true;
      scenes_.insert(screen_);
    }
    print(line);
  });
  images_.usePrefetch(config_.prefetch);
  engine::AudioBackend* audio = &printedAudio_;
  if (config_.speakers) {
    // Opened while the window and the first scene are made; sounds asked for meanwhile wait.
    speakers_ = std::make_unique<engine::sdl::SdlAudio>(/*inBackground=*/true);
    tee_ = std::make_unique<AudioTee>(printedAudio_, *speakers_);
    audio = tee_.get();
  }
  const int pictureScale = config_.pictureScale > 0 ? config_.pictureScale : pictureScaleFor(outputPixels());
  SDL_Renderer* sdl = config_.windowRenderer;
  if (config_.glWindow) {
    std::string error;
    glRenderer_ = engine::sdl::GlRenderer::create(config_.glWindow, images_, &error);
    if (glRenderer_) {
      glRenderer_->setFlushEvery(glFlushEvery(*glRenderer_));
      renderer_ = glRenderer_.get();
    } else {
      std::fprintf(stderr, "window: the GL renderer cannot work here (%s); using SDL's renderer\n",
                   error.c_str());
      sdl = config_.glRefused ? config_.glRefused() : nullptr;
    }
  }
  if (sdl) {
    sdlRenderer_ = std::make_unique<engine::sdl::SdlRenderer>(sdl, images_);
    renderer_ = sdlRenderer_.get();
  }
  // A screen at rest is neither filled nor presented again: on a software GL, filling the
  // full-screen layers sixty times a second for a picture that has not changed would be most of
  // what the game spends at rest.
  if (renderer_) gate_ = std::make_unique<engine::RedrawGate>(*renderer_);
  choosePictureSampling(pictureScale);

  engine::AdBridge* ads = &ads_;
  if (config_.ads) {
    adTee_ = std::make_unique<AdTee>(ads_, *config_.ads);
    ads = adTee_.get();
  }

  engine::Platform p;
  p.assetDir = config_.assetDir;
  p.files = config_.files;
  p.frameSize = config_.visible;
  p.images = &images_;
  p.pictureScale = pictureScale;
  p.audio = audio;
  p.ads = ads;
  p.log = &log_;
  p.renderer = gate_.get();
  p.arrival = config_.arrival;
  director_ = std::make_unique<engine::Director>(p);
}

engine::Size Session::outputPixels() const {
  int w = 0, h = 0;
  SDL_Window* window = config_.glWindow         ? config_.glWindow
                       : config_.windowRenderer ? SDL_RenderGetWindow(config_.windowRenderer)
                                                : nullptr;
  const Uint32 flags = window ? SDL_GetWindowFlags(window) : 0;
  SDL_DisplayMode desktop{};
  // A fullscreen window not shown yet has its windowed size still (the session is made before the
  // window shows its first frame); shown, it covers its display.
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP &&
      (flags & SDL_WINDOW_HIDDEN) &&
      SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop) == 0) {
    w = desktop.w;
    h = desktop.h;
  } else if (config_.glWindow) {
    SDL_GL_GetDrawableSize(config_.glWindow, &w, &h);
  } else if (config_.windowRenderer) {
    SDL_GetRendererOutputSize(config_.windowRenderer, &w, &h);
  }
  if (w > 0 && h > 0) return engine::Size(static_cast<float>(w), static_cast<float>(h));
  return config_.visible;
}

void Session::choosePictureSampling(int scale) {
  // The pictures are drawn for the design grid at the set's scale: shown at that size pixel for
  // pixel they are sampled nearest (crisp, and cheaper to fill on a software GL, which then reads one
  // texel a pixel instead of blending four), at any other size linearly. Screenshots keep linear
  // sampling throughout.
  const engine::Size pictureSize{kPictureDesignSize.width * static_cast<float>(scale),
                                 kPictureDesignSize.height * static_cast<float>(scale)};
  if (glRenderer_) glRenderer_->chooseScaleModeBySize(pictureSize);
  if (sdlRenderer_) sdlRenderer_->chooseScaleModeBySize(pictureSize);
}

void Session::usePictureScale(int scale) {
  engine::TextureCache& textures = director_->textures();
  if (scale == textures.pictureScale()) return;
  textures.usePictureScale(scale);
  choosePictureSampling(textures.pictureScale());
  spoilWindow();
}

void Session::followDrawableSize() {
  if (config_.pictureScale > 0) return;  // the port's own choice
  usePictureScale(pictureScaleFor(outputPixels()));
}

Session::~Session() {
  // The scenes go while the services they were lent are all still there.
  director_.reset();
  app_.reset();
}

bool Session::launch() {
  const bool ok = app_->applicationDidFinishLaunching();
  recorder_.clear();
  return ok;
}

void Session::queueTouch(engine::TouchPhase phase, int finger, engine::Vec2 scene) {
  if (writer_) {
    scene = grid().snap(scene);
    writer_->touch(phase, finger, scene);
  }
  director_->queueTouch(phase, finger, scene);
}

void Session::tick(float dt) {
  if (writer_) writer_->frame();
  if (speakers_) speakers_->poll();
  images_.beginFrame();
  director_->tick(dt);
  recorder_.clear();  // the lines are printed already; keep memory flat over long runs
  prepareAhead();
}

void Session::prepareAhead() {
  if (!config_.picturesAhead) return;
  // The frame that opens a screen has made and drawn its pictures: it only tells the arrival hook
  // what the screens after it want (at once: over a slow line every frame sooner is a frame less
  // for the child to wait); the next asks the prefetch for them, and the ones after that make
  // textures.
  if (screenStarted_) {
    screenStarted_ = false;
    if (config_.arrival) config_.arrival->prefer(config_.picturesAhead(screen_));
    wantAhead_ = config_.prefetch != nullptr;
    return;
  }
  if (!config_.prefetch) return;
  if (wantAhead_) {
    wantAhead_ = false;
    std::vector<std::string> paths;
    for (const std::string& name : config_.picturesAhead(screen_))
      if (auto path = director_->textures().pathOf(name)) paths.push_back(std::move(*path));
    images_.wantAhead(paths);
    return;
  }
  for (std::string& path : images_.adoptAhead()) uploads_.push_back(std::move(path));
  if (!glRenderer_) {
    uploads_.clear();  // SDL's renderer makes its textures as it draws them
    return;
  }
  std::size_t bytes = 0;
  for (; !uploads_.empty(); uploads_.pop_front()) {
    const SDL_Surface* s = images_.aheadSurface(uploads_.front());
    const std::size_t next = s ? static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4 : 0;
    if (bytes > 0 && bytes + next > kAheadBytesPerFrame) break;
    bytes += glRenderer_->uploadAhead(uploads_.front());
  }
}

void Session::drawWithoutStepping() {
  if (!renderer_) return;
  director_->buildDrawList();
  // Always drawn, and always presented by the caller: later frames are compared with this one.
  gate_->spoil();
  gate_->render(director_->drawList(), director_->textures());
  gate_->takeDrawn();
}

void Session::background() {
  if (background_) return;
  background_ = true;
  if (writer_) writer_->lifecycle(true);
  app_->applicationDidEnterBackground();
  director_->cancelAllTouches();
  // A stopped director's frame only drops the touches still queued, which must not arrive later.
  if (!director_->isAnimating()) director_->tick(0);
  recorder_.clear();
}

void Session::foreground() {
  if (!background_) return;
  background_ = false;
  if (writer_) writer_->lifecycle(false);
  app_->applicationWillEnterForeground();
  // What the window showed may have gone while it was away.
  spoilWindow();
  recorder_.clear();
}

std::string Session::dump() const {
  const engine::Scene* s = director_->sceneOnScreen();
  return s ? engine::dumpJson(*s) : "null";
}

bool Session::writeShot(const std::string& path, std::string* error) {
  if (!shots_) shots_ = std::make_unique<engine::sdl::SurfaceShot>(images_);
  director_->buildDrawList();
  return shots_->writePng(director_->drawList(), director_->textures(), path, error);
}

bool Session::drawOffscreen(std::string* error) {
  if (!shots_) shots_ = std::make_unique<engine::sdl::SurfaceShot>(images_);
  director_->buildDrawList();
  return shots_->draw(director_->drawList(), director_->textures(), error) != nullptr;
}

bool Session::outOfMemory() const {
  return shots_ && shots_->outOfMemory();
}

void Session::print(std::string_view line) {
  if (!config_.out) return;
  std::fwrite(line.data(), 1, line.size(), config_.out);
  std::fputc('\n', config_.out);
}

void Session::flush() {
  if (config_.out) std::fflush(config_.out);
}

}  // namespace platform
