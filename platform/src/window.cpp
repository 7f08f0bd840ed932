// Opening the window and its renderer, falling back step by step rather than failing.
#include "platform/window.h"

#include <cstdio>

namespace platform {

void requestGl(const engine::GLContextAttrs& gl) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencil);
}

void requestGles2() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

std::unique_ptr<Window> Window::open(const Settings& s, std::string* error) {
  // One finger must be one touch: the mouse makes no touches (SDL's touch-made mouse events are
  // filtered by the translator).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Failing here creates no Window, so no destructor runs to quit a subsystem that never started.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // From here on each early return destroys w, whose destructor balances SDL_InitSubSystem. The
  // constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  requestGl(s.gl);
  w->window_.reset(SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                    s.height, flags | SDL_WINDOW_OPENGL));
  if (!w->window_) {
    // The GL context asked for is not to be had: take what the display offers.
    std::fprintf(stderr, "window: GL window refused (%s); trying without the GL attributes\n",
                 SDL_GetError());
    // Resets every GL attribute in SDL, including those set by requestGles2(), and the second
    // attempt also drops SDL_WINDOW_OPENGL.
    SDL_GL_ResetAttributes();
    w->window_.reset(SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags));
  }
  if (!w->window_) {
    if (error) *error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  // -1 takes the first driver that supports both flags.
  w->renderer_.reset(
      SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!w->renderer_) {
    std::fprintf(stderr, "window: no hardware renderer (%s); using the software renderer\n", SDL_GetError());
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!w->renderer_) {
    if (error) *error = std::string("cannot make a renderer (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Zeroed first: if the query fails, vsync_ stays false and the name empty, and pace() does the
  // waiting.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_.get(), &info);
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  w->rendererName_ = info.name ? info.name : "";
  return w;
}

// The renderer goes before its window, and both before the video subsystem. Left to the members'
// own destruction, they would go after SDL_QuitSubSystem. After a failed open() either may be
// null.
Window::~Window() {
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
}
void Window::show() {
  SDL_ShowWindow(window_.get());
}
void Window::present() {
  SDL_RenderPresent(renderer_.get());
  ++presents_;
  pace();
}

void Window::pace() {
  // Returning here leaves lastFrame_ untouched, so the first paced call after setPacedAlways(true)
  // measures from an older time or from 0.
  if (vsync_ && !pacedAlways_) return;
  // Hold the pace at 60 frames a second rather than spin.
  const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
  const Uint64 now = SDL_GetPerformanceCounter();
  // lastFrame_ is 0 before the first paced frame, which therefore does not wait. With a counter of
  // 1000000 ticks a second, a frame is 16666 ticks; after 10000 of them the remaining 6666 become
  // a delay of 6 ms, rounded down.
  if (lastFrame_ && now - lastFrame_ < frame)
    SDL_Delay(static_cast<Uint32>((frame - (now - lastFrame_)) * 1000 / SDL_GetPerformanceFrequency()));
  // Read again after the delay, so the next frame is measured from the end of this wait. A late
  // frame is not made up for by shorter ones.
  lastFrame_ = SDL_GetPerformanceCounter();
}

InputTranslator::View Window::view(engine::Size visible) const {
  InputTranslator::View v;
  // Window units and output pixels differ on a high-DPI display, so both sizes are passed on; the
  // letterbox is fitted in output pixels.
  SDL_GetWindowSize(window_.get(), &v.windowWidth, &v.windowHeight);
  SDL_GetRendererOutputSize(renderer_.get(), &v.outputWidth, &v.outputHeight);
  v.letterbox = engine::sdl::Letterbox::fit(visible, v.outputWidth, v.outputHeight);
  return v;
}

}  // namespace platform
