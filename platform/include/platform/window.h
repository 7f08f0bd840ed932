// The desktop window: SDL video, the GL attributes the app asked for, a renderer (hardware with
// vsync where there is one, the software renderer otherwise) and high-DPI output.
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
  };

  // Starts SDL's video subsystem and opens the window, hidden until show(). Null with `error` set
  // when there is no display or no renderer at all.
  static std::unique_ptr<Window> open(const Settings& settings, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_.get(); }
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
  // (Xvfb, some drivers), and the title screen left alone then took a whole core. Where vsync is
  // real, the present itself waits and nothing more is slept. Scripts keep running as fast as the
  // display lets them.
  void setPacedAlways(bool paced) { pacedAlways_ = paced; }
  // The geometry input conversion needs, as of now.
  InputTranslator::View view(engine::Size visible) const;

 private:
  Window() = default;
  engine::sdl::WindowPtr window_;
  engine::sdl::RendererPtr renderer_;  // declared after the window: destroyed first
  bool vsync_ = false;
  bool pacedAlways_ = false;
  Uint64 lastFrame_ = 0;  // performance counter at the end of the last present() or pace()
  std::uint64_t presents_ = 0;
  std::string rendererName_;
};

}  // namespace platform
