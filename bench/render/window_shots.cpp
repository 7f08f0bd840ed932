// Pictures of what the game's window shows, to compare its GL renderer with SDL's: runs a script in
// a window like the game does and, at each "shot NAME", draws the frame into the window and writes
// the window's own pixels (not the software shot the game writes) as NAME.png.
//
//   window_shots --renderer gl|sdl --assets DIR --script FILE --shots DIR [--size WxH]
//
// "gl" is the game's own GL renderer, "sdl" SDL's GL renderer under the engine's SDL renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/headless/plain_files.h"
#include "engine/sdl/sdl_handles.h"
#include "platform/desktop/script_driver.h"
#include "platform/desktop/script_runner.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"

namespace {

// The shell's driver, but the shots are the window's pixels.
class WindowShots final : public platform::ScriptTarget {
 public:
  // Keeps references to the session and window, so both must outlive this object; main() declares
  // them earlier, which destroys them later.
  WindowShots(platform::Session& session, platform::Window& window, platform::WindowEvents& events,
              std::string dir)
      : session_(session), window_(window), inner_(session, "", &window, &events), dir_(std::move(dir)) {}

  // Input, stepping and output go unchanged to the shell's driver, so a script runs as it does
  // there; shot() alone differs.
  void touch(engine::TouchPhase phase, int finger, engine::Vec2 grid) override {
    inner_.touch(phase, finger, grid);
  }
  void frames(long long count) override { inner_.frames(count); }
  // Draws, reads the pixels, presents, then saves. On failure it returns false, filling `error` if
  // the caller gave one.
  bool shot(const std::string& name, std::string* error) override {
    session_.drawWithoutStepping();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    // RGBA32 means bytes in the order R, G, B, A on any machine, which is also what GL_RGBA with
    // unsigned bytes delivers, so neither path below has to swap channels.
    engine::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    bool ok = s != nullptr;
    // A window with an SDL renderer is read through it, rows already top first. Without one, the
    // pixels come from the GL context, which must be current on this thread.
    if (ok && window_.renderer()) {
      ok =
          SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    } else if (ok) {
      using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
      constexpr unsigned kRgba = 0x1908, kUnsignedByte = 0x1401;
      auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
      // glReadPixels packs w * 4 bytes a row, and at four bytes a pixel GL's default row alignment
      // adds no padding. The copy below steps by the surface's pitch, so it relies on the pitch
      // being w * 4 as well. With h = 768, buffer row 767 becomes the picture's row 0.
      std::vector<Uint8> rows(static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(h));
      if (read) read(0, 0, w, h, kRgba, kUnsignedByte, rows.data());
      // GL's rows run bottom up.
      for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>((h - 1 - y) * s->pitch), s->pitch,
                    static_cast<Uint8*>(s->pixels) + y * s->pitch);
      // If the function could not be looked up, the buffer is still all zeros; failing here keeps
      // a blank picture from being saved as a shot.
      ok = read != nullptr;
    }
    // Presented only after the read, because a swap leaves the back buffer's contents undefined.
    window_.present();
    const std::string path = dir_ + "/" + name + ".png";
    // `ok` is tested first, so a surface that could not be created never reaches IMG_SavePNG.
    if (!ok || IMG_SavePNG(s.get(), path.c_str()) != 0) {
      if (error) *error = "cannot read the window or write " + path;
      return false;
    }
    return true;
  }
  std::string dump() override { return inner_.dump(); }
  std::string memory() override { return inner_.memory(); }
  void background() override { inner_.background(); }
  void foreground() override { inner_.foreground(); }
  void print(std::string_view line) override { inner_.print(line); }
  void flush() override { inner_.flush(); }
  bool quitRequested() const override { return inner_.quitRequested(); }

 private:
  platform::Session& session_;
  platform::Window& window_;
  platform::ScriptDriver inner_;
  std::string dir_;
};

}  // namespace

// Builds the app, window, session and script target in that order, as each needs the ones before,
// then lets the runner play the script on the target. Exits with 2 for bad arguments and 1 when
// set-up fails.
int main(int argc, char** argv) {
  std::string renderer, assets, script, shots;
  int width = 1024, height = 768;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--renderer")
      renderer = v;
    else if (k == "--assets")
      assets = v;
    else if (k == "--script")
      script = v;
    else if (k == "--shots")
      shots = v;
    else if (k == "--size" && std::sscanf(v.c_str(), "%dx%d", &width, &height) == 2)
      continue;
    else
      renderer.clear();
  }
  // sscanf's %d accepts signs and zero, so a size such as 0x768 parses and has to be turned away
  // here.
  if ((renderer != "gl" && renderer != "sdl") || assets.empty() || script.empty() || shots.empty() ||
      width <= 0 || height <= 0) {
    std::fprintf(
        stderr,
        "usage: window_shots --renderer gl|sdl --assets DIR --script FILE --shots DIR [--size WxH]\n");
    return 2;
  }
  // Made before the window because the window's GL attributes come from it; the session takes
  // ownership further down.
  auto app = std::make_unique<game_app>();
  platform::Window::Settings ws;
  ws.title = "window shots";
  ws.width = width;
  ws.height = height;
  ws.gl = app->glContextAttrs();
  ws.ownGl = renderer == "gl";
  // SDL reads this hint when a renderer is created, so it must be set before the window is opened.
  // Otherwise SDL could choose another driver on some platforms.
  if (renderer == "sdl") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  std::string error;
  std::unique_ptr<platform::Window> window = platform::Window::open(ws, &error);
  // The context must match the request: "gl" without one, or "sdl" with one, stops here rather
  // than taking pictures of the wrong renderer.
  if (!window || (renderer == "gl") != (window->glContext() != nullptr)) {
    std::fprintf(stderr, "window_shots: no %s window (%s)\n", renderer.c_str(), error.c_str());
    return 1;
  }
  // The session's config points at this, so it is declared before the session and outlives it.
  engine::headless::PlainFiles files;
  platform::Session::Config config;
  config.assetDir = assets;
  config.files = &files;
  config.visible = engine::Size(static_cast<float>(width), static_cast<float>(height));
  config.windowRenderer = window->renderer();
  // Null in an "sdl" run, where the check above has ruled out a GL context of the window's own.
  config.glWindow = window->glContext() ? window->sdl() : nullptr;
  config.out = nullptr;
  platform::Session session(config, std::move(app));
  if (!session.launch()) return 1;
  window->show();
  platform::WindowEvents events(*window, config.visible);
  WindowShots target(session, *window, events, shots);
  platform::ScriptRunner runner(target);
  std::ifstream in(script);
  return in ? runner.run(in, std::cerr) : 1;
}
