// The desktop window: SDL video, the GL attributes the app asked for, high-DPI output, and what draws
// into it: a GL context of its own for the engine's GL renderer (when asked for and to be had), else
// an SDL renderer (hardware with vsync where there is one, the software renderer otherwise).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/sdl/sdl_handles.h"
#include "platform/input_translator.h"

namespace platform {

// Asks SDL for these GL context bits; takes effect for windows created afterwards.
void requestGl(const engine::GLContextAttrs& gl);
// Asks for an OpenGL ES 2 context (what the GL renderer draws with, here as on Android); takes effect
// for contexts created afterwards.
void requestGles2();

class Window {
 public:
  struct Settings {
    std::string title;
    int width = 1024, height = 768;  // window units; the visible size
    bool fullscreen = false;
    engine::GLContextAttrs gl;
    // Open a GL context for the engine's GL renderer instead of an SDL renderer. Not taken when no
    // context can be made, or when SDL's render driver is chosen by hint (SDL_RENDER_DRIVER=software
    // and the like): then the window has an SDL renderer as without it.
    bool ownGl = false;
  };

  // Starts SDL's video subsystem and opens the window, hidden until show(). Null with `error` set
  // when there is no display or no renderer at all.
  static std::unique_ptr<Window> open(const Settings& settings, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Null while the window draws through its own GL context.
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // Non-null when the window has a GL context of its own (current on the opening thread).
  SDL_GLContext glContext() const { return context_; }
  // Gives up the GL context for an SDL renderer, for when the GL renderer cannot work in it. Null
  // when not even that can be had.
  SDL_Renderer* useSdlRenderer();
  SDL_Window* sdl() const { return window_.get(); }
  bool vsync() const { return vsync_; }
  const std::string& rendererName() const { return rendererName_; }

  void setTitle(const std::string& title);
  void show();
  // Presents the frame; without vsync (or, once setPacedAlways(true), whatever the renderer says of
  // vsync) it then waits out the rest of a 60th of a second.
  void present();
  // The wait of present() without presenting: a frame that had nothing new to show keeps the pace.
  void pace();
  // Frames presented since the window opened.
  std::uint64_t presentCount() const { return presents_; }
  // The interactive loop asks for this: a renderer can report vsync that the display does not give
  // (Xvfb, some drivers), and the loop would then spin, redrawing a screen left alone (the title's
  // pulsing button) as fast as the CPU allows. Where vsync is real, the present itself waits and
  // nothing more is slept. Scripts keep running as fast as the display lets them.
  void setPacedAlways(bool paced) { pacedAlways_ = paced; }
  // The geometry input conversion needs, as of now.
  InputTranslator::View view(engine::Size visible) const;

 private:
  Window() = default;
  bool openSdlRenderer(std::string* error);
  engine::sdl::WindowPtr window_;
  engine::sdl::RendererPtr renderer_;  // declared after the window: destroyed first
  SDL_GLContext context_ = nullptr;    // destroyed before the window too
  bool vsync_ = false;
  bool pacedAlways_ = false;
  Uint64 lastFrame_ = 0;  // performance counter at the end of the last present() or pace()
  std::uint64_t presents_ = 0;
  std::string rendererName_;
};

}  // namespace platform
