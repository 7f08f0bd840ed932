// Draws textured, coloured quads through OpenGL ES 2 with as few GL calls as the drawing order
// allows: the frame's vertices go into one vertex buffer in a single upload, a static index buffer
// makes two triangles of every four vertices, and a run of quads sharing texture and blend is one
// glDrawElements. Texture and blend state are only set when they change.
//
// Rules: the GL context the functions were loaded from must be current on this thread for the whole
// life of the batcher (it owns GL objects of that context). Positions are in whatever space the
// frame's `Map` takes to GL's clip space; colours multiply the texture, not premultiplied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/gl_functions.h"

namespace engine::sdl {

class GlQuadBatcher {
 public:
  struct Vertex {
    float x, y;  // position, mapped by the frame's Map
    float u, v;  // texture coordinates, 0..1, v = 0 the image's top row
    std::uint8_t r, g, b, a;
  };
  // How a quad's colour meets what is under it. Opaque draws without reading the frame: only for
  // pictures whose every texel and vertex alpha is 255, where it gives the same pixels as Alpha for
  // less fill.
  enum class Mode : std::uint8_t { Opaque, Alpha, Additive };
  // clip = position * (scaleX, scaleY) + (offsetX, offsetY).
  struct Map {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
  };
  // Output pixels, y down from the output's top-left (as SDL gives them); drawing stays inside.
  struct Scissor {
    int x = 0, y = 0, w = 0, h = 0;
  };

  // Quads one draw call can reach through 16-bit indices (all ES 2 guarantees).
  static constexpr std::size_t kQuadsPerWindow = 65536 / 4;

  // Compiles the program and makes the buffers in the current context. Null, with `error` set, when
  // the context will not do it. `gl` is not owned and must outlive the batcher.
  static std::unique_ptr<GlQuadBatcher> create(const GlFunctions& gl, std::string* error);
  ~GlQuadBatcher();
  GlQuadBatcher(const GlQuadBatcher&) = delete;
  GlQuadBatcher& operator=(const GlQuadBatcher&) = delete;

  // What begin() clears to opaque black: the whole output (bars included), the scissor's rectangle
  // alone (a part of a frame drawn again), or nothing (a picture copied over all of it).
  enum class Clear : std::uint8_t { Output, Scissor, Nothing };
  // Starts a frame on an output of `outputWidth` x `outputHeight` pixels: cleared as `clear` says,
  // then drawn through `map`, cut to `scissor`.
  void begin(int outputWidth, int outputHeight, const Map& map, const Scissor& scissor,
             Clear clear = Clear::Output);
  // Appends a quad drawn with `texture` (a GL texture name) in `mode`; returns its four vertices to
  // fill, in order around the quad (triangles 0-1-2 and 0-2-3). Valid until the next call. A quad
  // not `tinted` must have colour and opacity 255 at every vertex: it is drawn by a program that
  // leaves the colour out, for the same pixels at less cost.
  Vertex* quad(unsigned texture, Mode mode, bool tinted = true);
  // Whether untinted quads get their own program (the default); off, every quad is drawn by the
  // tinting one. Marks and tests compare the two.
  void setUntintedProgram(bool on) { untintedProgram_ = on; }
  // Uploads the frame's vertices and draws them. Does not swap.
  void end();

  // glDrawElements calls of the last frame.
  std::size_t lastDrawCalls() const { return drawCalls_; }

  // With `quads` > 0, end() hands the frame to the driver (glFlush) whenever a draw call takes the
  // quads drawn since the last hand-over to that many and more draws follow. A CPU rasteriser
  // (llvmpipe) only starts filling at a flush: so its threads fill the first part while this thread
  // is still submitting the rest. Off (0) by default: a tiling GPU would write its tiles out and
  // read them back at every flush.
  void setFlushEvery(std::size_t quads) { flushEvery_ = quads; }
  std::size_t flushEvery() const { return flushEvery_; }
  // glFlush calls end() made in the last frame.
  std::size_t lastFlushes() const { return flushes_; }

 private:
  struct Run {
    unsigned texture;
    Mode mode;
    bool tinted;
    std::size_t first, count;  // quads
  };
  explicit GlQuadBatcher(const GlFunctions& gl) : gl_(gl) {}
  bool build(std::string* error);
  void setMode(Mode mode);
  void pointAttributes(std::size_t firstQuad);

  const GlFunctions& gl_;
  unsigned programs_[2] = {};  // untinted, tinted
  int mapLocations_[2] = {-1, -1};
  unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
  bool untintedProgram_ = true;
  std::size_t bufferBytes_ = 0;   // the vertex buffer's size, kept from frame to frame
  std::vector<Vertex> vertices_;  // scratch, capacity kept
  std::vector<Run> runs_;
  std::size_t drawCalls_ = 0;
  std::size_t flushEvery_ = 0, flushes_ = 0;
  // GL state as last set, so that unchanged state costs no call; reset by begin().
  unsigned boundTexture_ = 0;
  int mode_ = -1;
  bool tinted_ = true;  // which program is in use
  std::size_t pointedWindow_ = SIZE_MAX;
};

}  // namespace engine::sdl
