// The game in a browser page: the same session, SDL backend and game as the desktop build, with the
// generated assets written into the page's file system at /assets by the page's loader as they
// arrive (the title screen's before main runs, the rest in the background).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/screen_pictures.h"
#include "engine/headless/plain_files.h"
#include "platform/session.h"
#include "platform/visible_size.h"
#include "platform/window.h"
#include "scenes/common/chosen_girl.h"
#include "web_arrival.h"
#include "web_loop.h"
#include "web_screen_pictures.h"

namespace {

constexpr const char* kAssetDir = "/assets";  // where the page's loader writes the packages' files

// Made once and kept for the life of the page: the browser calls the loop after main() returns.
struct Page {
  engine::headless::PlainFiles files;  // the assets the loader wrote into the page's file system
  web::WebArrival arrival;             // which of them have arrived
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Session> session;
  std::unique_ptr<web::WebLoop> loop;
};
Page* g_page = nullptr;

void frame() {
  g_page->loop->frame();
}

}  // namespace

// Read by the browser test through the page's Module object.
extern "C" {
EMSCRIPTEN_KEEPALIVE double lumarine_work_ms() {
  return g_page ? g_page->loop->workMs() : 0;
}
EMSCRIPTEN_KEEPALIVE long lumarine_frames() {
  return g_page ? g_page->loop->framesDrawn() : 0;
}
// Called by the page from its visibility, page-hide, freeze and orientation events, at once: a
// hidden page gets no animation frame in which the loop could notice.
EMSCRIPTEN_KEEPALIVE void lumarine_background() {
  if (g_page) g_page->loop->background();
}
EMSCRIPTEN_KEEPALIVE void lumarine_foreground() {
  if (g_page) g_page->loop->foreground();
}
}

int main(int argc, char** argv) {
  // The page passes its query string's size as "--size WxH" (nothing else makes sense in a page).
  const std::vector<std::string> args(argv + 1, argv + argc);
  engine::Size visible{1024, 768};
  if (!args.empty()) {
    const auto asked =
        args.size() == 2 && args[0] == "--size" ? platform::parseVisibleSize(args[1]) : std::nullopt;
    if (!asked) {
      std::fprintf(stderr, "game: only --size WxH (1 to %d pixels each) is read in a page\n",
                   platform::kMaxVisibleSide);
      return 2;
    }
    visible = *asked;
  } else {
    // The page's size, as a device's screen gives the game its size.
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w >= 1 && h >= 1)
      visible =
          engine::Size(static_cast<float>(static_cast<int>(w)), static_cast<float>(static_cast<int>(h)));
  }
  auto app = std::make_unique<game_app>();
  auto page = std::make_unique<Page>();
  platform::Window::Settings s;
  // The tab's title: the page's own name, not the game view's.
  s.title = "Lumarine";
  s.width = static_cast<int>(visible.width);
  s.height = static_cast<int>(visible.height);
  s.gl = app->glContextAttrs();
  std::string error;
  page->window = platform::Window::open(s, &error);
  if (!page->window) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 1;
  }
  platform::Session::Config config;
  config.assetDir = kAssetDir;
  config.files = &page->files;  // the loader's files are plain files in Emscripten's file system
  config.arrival = &page->arrival;
  // What the screens that can open next show as they open, the chosen girl's: the page fetches
  // their packages first.
  config.picturesAhead = [](const std::string& screen) {
    return screen_pictures_ahead(screen, chosen_girl(), web_screen_pictures());
  };
  config.visible = visible;
  config.speakers = true;  // the page's audio starts with the first touch, as browsers require
  config.windowRenderer = page->window->renderer();
  // The picture set the page chose by the canvas's device pixels, and the only one it downloads
  // (shell.html's pictureScale()): the game reads that set and never switches to the other.
  config.pictureScale = EM_ASM_INT({ return Module['pictureScale'] == 2 ? 2 : 1; });
  page->session = std::make_unique<platform::Session>(config, std::move(app));
  if (!page->session->launch()) {
    page->session->flush();
    std::fprintf(stderr, "game: the game reported that it could not launch\n");
    return 1;
  }
  page->session->flush();
  page->window->show();
  page->loop = std::make_unique<web::WebLoop>(*page->session, *page->window, config.visible);
  g_page = page.release();
  // 0: at the browser's animation frames. Simulating an endless loop keeps main's caller from
  // tearing the runtime down.
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
