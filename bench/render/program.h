// One program drawing the render mark's workload into an SDL renderer, a frame at a time.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace mark {

class Program {
 public:
  virtual ~Program() = default;
  // Computes frame `frame`'s transforms and draws it (not presented).
  virtual void frame(int frame) = 0;
  // Draw calls (SDL_RenderGeometry) of the last frame.
  virtual int drawCalls() const = 0;
};

struct ProgramSettings {
  SDL_Renderer* renderer;  // not owned; null for the GL ES 2 engine, which draws into `window`
  SDL_Window* window;      // not owned; its GL context is current when `renderer` is null
  std::string pictureDir;  // where writePictures() put the pictures
  float quadScale;         // 1, or 0.25 for 1/16 of the area
  SDL_ScaleMode filter;
  // False: every quad of colour and opacity 255, as most of a game's pictures are drawn (the
  // engine's programs only).
  bool tinted = true;
  // Whether the GL renderer draws untinted quads by its program that leaves the colour out.
  bool untintedProgram = true;
  // Quads between the GL renderer's hand-overs (GlRenderer::setFlushEvery); -1: the game's choice.
  long flushEvery = -1;
};

// The engine: a scene of sprites and a spark node on a director, drawn by the engine's SDL renderer,
// or by its GL ES 2 renderer when `s.renderer` is null. Null when that renderer cannot be made.
std::unique_ptr<Program> makeEngineProgram(const ProgramSettings& s);
// Plain SDL: corners computed by hand, one SDL_RenderGeometry per texture.
std::unique_ptr<Program> makeSdlProgram(const ProgramSettings& s);

}  // namespace mark
