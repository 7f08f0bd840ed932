// Opening the window and its renderer, falling back step by step rather than failing.
#include "platform/window.h"

#include <cstdio>
#include <cstring>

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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  requestGl(s.gl);
  // A render driver named by hint (SDL_RENDER_DRIVER=software, =opengl for SDL's own GL renderer) is
  // a choice of SDL's renderers: honoured as it is.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool sdlChosen = driver && *driver;
  // On X11 the window's own context is asked of EGL first, and kept where it is Mesa's CPU
  // rasteriser: Mesa's GLX leaves the back buffer undefined after every swap, where its EGL keeps it
  // when asked, and the GL renderer then draws only what changed (engine::sdl::GlPreservedSwap).
  // Anywhere else GLX, as SDL has it by default: a GPU copies a kept frame for next to nothing.
  // Nothing changes where the hint was given already.
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  const bool egl = s.ownGl && !sdlChosen && !SDL_GetHint(SDL_HINT_VIDEO_X11_FORCE_EGL) && videoDriver &&
                   std::strcmp(videoDriver, "x11") == 0;
  if (egl) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    w->window_.reset(SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags | SDL_WINDOW_OPENGL));
    w->context_ = w->window_ ? SDL_GL_CreateContext(w->window_.get()) : nullptr;
    const auto getString =
        reinterpret_cast<const unsigned char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = w->context_ && getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name || !std::strstr(reinterpret_cast<const char*>(name), "llvmpipe")) {
      if (w->context_) SDL_GL_DeleteContext(w->context_);
      w->context_ = nullptr;
      w->window_.reset();  // the GL library goes with it, to be loaded afresh
    }
    SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
  }
  if (!w->window_)
    w->window_.reset(SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags | SDL_WINDOW_OPENGL));
  if (!w->window_) {
    // The GL context asked for is not to be had: take what the display offers.
    std::fprintf(stderr, "window: GL window refused (%s); trying without the GL attributes\n",
                 SDL_GetError());
    SDL_GL_ResetAttributes();
    w->window_.reset(SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags));
  }
  if (!w->window_) {
    if (error) *error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (s.ownGl && !sdlChosen && (SDL_GetWindowFlags(w->window_.get()) & SDL_WINDOW_OPENGL)) {
    if (!w->context_) w->context_ = SDL_GL_CreateContext(w->window_.get());
    if (w->context_) {
      // Vsync, as the SDL renderer is asked for; present() paces itself where there is none.
      SDL_GL_SetSwapInterval(1);
      w->vsync_ = SDL_GL_GetSwapInterval() != 0;
      w->rendererName_ = "gl";
      return w;
    }
    std::fprintf(stderr, "window: no GL context (%s); using SDL's renderer\n", SDL_GetError());
  }
  if (!w->openSdlRenderer(error)) return nullptr;
  return w;
}

bool Window::openSdlRenderer(std::string* error) {
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) {
    std::fprintf(stderr, "window: no hardware renderer (%s); using the software renderer\n", SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) {
    if (error) *error = std::string("cannot make a renderer (") + SDL_GetError() + ")";
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  rendererName_ = info.name ? info.name : "";
  return true;
}

SDL_Renderer* Window::useSdlRenderer() {
  if (context_) {
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (!renderer_ && !openSdlRenderer(nullptr)) return nullptr;
  return renderer_.get();
}

Window::~Window() {
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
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
  if (context_)
    SDL_GL_SwapWindow(window_.get());
  else
    SDL_RenderPresent(renderer_.get());
  ++presents_;
  pace();
}

void Window::pace() {
  if (vsync_ && !pacedAlways_) return;
  // Hold the pace at 60 frames a second rather than spin.
  const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (lastFrame_ && now - lastFrame_ < frame)
    SDL_Delay(static_cast<Uint32>((frame - (now - lastFrame_)) * 1000 / SDL_GetPerformanceFrequency()));
  lastFrame_ = SDL_GetPerformanceCounter();
}

InputTranslator::View Window::view(engine::Size visible) const {
  InputTranslator::View v;
  SDL_GetWindowSize(window_.get(), &v.windowWidth, &v.windowHeight);
  if (context_)
    SDL_GL_GetDrawableSize(window_.get(), &v.outputWidth, &v.outputHeight);
  else
    SDL_GetRendererOutputSize(renderer_.get(), &v.outputWidth, &v.outputHeight);
  v.letterbox = engine::sdl::Letterbox::fit(visible, v.outputWidth, v.outputHeight);
  return v;
}

}  // namespace platform
