// The game on Android: SDL's activity calls this SDL_main on its native thread. The same session,
// SDL backend, loop and game as the desktop build; the assets are read from the app's package
// through SDL's RWops, and ad requests go to the activity.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "android_ad_bridge.h"
#include "app/game_app.h"
#include "engine/sdl/sdl_files.h"
#include "platform/live_loop.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"

int main(int, char**) {
  auto app = std::make_unique<game_app>();
  // The screen's own size: the scenes lay themselves out from it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Log("game: no display (%s)", SDL_GetError());
    return 1;
  }
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
    mode.w = 1024;
    mode.h = 768;
  }
  platform::Window::Settings s;
  s.title = "My Game";
  // A landscape app may be started while the device is held upright: the long side is the width.
  s.width = mode.w > mode.h ? mode.w : mode.h;
  s.height = mode.w > mode.h ? mode.h : mode.w;
  s.fullscreen = true;
  s.gl = app->glContextAttrs();
  // The engine's own ES 2 renderer draws on this context, as on the desktop; SDL's renderer is made
  // only should it refuse.
  s.ownGl = true;
  std::string error;
  std::unique_ptr<platform::Window> window = platform::Window::open(s, &error);
  if (!window) {
    SDL_Log("game: %s", error.c_str());
    return 1;
  }
  engine::sdl::SdlFiles files;
  android_shell::AndroidAdBridge ads;
  platform::Session::Config config;
  config.assetDir = "";  // plain names are the package's assets
  config.files = &files;
  config.ads = &ads;
  config.visible = engine::Size(static_cast<float>(s.width), static_cast<float>(s.height));
  config.speakers = true;
  config.drawIn(*window);
  platform::Session session(config, std::move(app));
  if (!session.launch()) {
    SDL_Log("game: the game reported that it could not launch");
    return 1;
  }
  window->show();
  platform::WindowEvents events(*window, config.visible);
  platform::LiveLoop(session, *window, events).run();
  return 0;
}
