// The last frame kept in a texture of the output's size, drawn into through a framebuffer object,
// so that the next frame need only draw what changed and then be copied to the window whole. The
// window's own back buffer cannot keep it: after a swap its pixels are undefined on GLX, EGL and
// WebGL alike unless the platform says otherwise (Mesa's GLX says "undefined"), so nothing is
// built on a driver that happens to keep them.
//
// The copy is a program of its own that reads the texture as it is: no colour, no blend, no
// scissor, texel centres on pixel centres, so that the window gets the very bytes drawn. It is a
// fill of the whole output all the same, as costly as a full frame on a CPU rasteriser (there the
// renderer keeps its frame in the back buffer instead, see GlRenderer::Keep).
//
// Rules: the GL context the functions were loaded from must be current on this thread for the whole
// life of the frame texture (it owns GL objects of that context).
#pragma once

#include "engine/sdl/gl_functions.h"

namespace engine::sdl {

class GlFrameTexture {
 public:
  // `gl` is not owned and must outlive the frame texture.
  explicit GlFrameTexture(const GlFunctions& gl) : gl_(gl) {}
  ~GlFrameTexture();
  GlFrameTexture(const GlFrameTexture&) = delete;
  GlFrameTexture& operator=(const GlFrameTexture&) = delete;

  // Makes the texture `width` x `height` (or keeps it, at that size already) and draws into it from
  // now on, until unbind(). False, drawing going on where it went, when the context cannot draw
  // into an 8-bit RGBA texture or copy one (no framebuffer objects, an incomplete one, the copy's
  // program refused): then it is not tried again.
  bool bind(int width, int height);
  // Draws into the framebuffer bound before bind() (the window's) again.
  void unbind();
  // Copies the texture over the whole of that framebuffer, pixel for pixel. Leaves the viewport,
  // the scissor test, blending and the program changed (the batcher sets them all again).
  void copyToWindow();
  // Whether the context refused it for good.
  bool refused() const { return refused_; }

 private:
  bool makeProgram();
  // False, nothing kept, when GL will not draw into the texture.
  bool makeTarget(int width, int height);
  void release();

  const GlFunctions& gl_;
  unsigned framebuffer_ = 0, texture_ = 0;
  unsigned program_ = 0, corners_ = 0;  // the copy's program and its four vertices
  int width_ = 0, height_ = 0;
  int window_ = 0;  // the framebuffer bound before bind(): 0 on most systems, not on all
  bool refused_ = false;
};

}  // namespace engine::sdl
