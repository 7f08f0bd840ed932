// A back buffer that keeps its pixels across swaps, where EGL grants it (EGL_BUFFER_PRESERVED:
// "color buffer contents are unaffected by eglSwapBuffers"), so that a frame may draw only what
// changed over the last one and be swapped as usual. GLX and WebGL promise nothing of the kind
// (Mesa's GLX reports its swaps as undefined), so there it is not to be had. Looked up through SDL,
// with no EGL header.
//
// Rules: the window's EGL context must be current whenever it is used.
#pragma once

namespace engine::sdl {

class GlPreservedSwap {
 public:
  // Whether the current draw surface keeps its pixels across swaps, asking it to first where it does
  // not: the window's surface can be made anew under the renderer (an Android app's on its
  // return), and a new one swaps as EGL likes until asked. One EGL query once granted.
  bool holds();

 private:
  bool load();

  void* (*display_)() = nullptr;
  void* (*surface_)(int) = nullptr;
  unsigned (*attrib_)(void*, void*, int, int) = nullptr;
  unsigned (*query_)(void*, void*, int, int*) = nullptr;
  bool loaded_ = false, found_ = false;
};

}  // namespace engine::sdl
