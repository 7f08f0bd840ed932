// Keeps the engine's draw lists, frame by frame, as a FrameLog a plain SDL program can replay.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/texture.h"
#include "frame_file.h"

namespace screens {

class FrameRecorder {
 public:
  explicit FrameRecorder(engine::Size screen) {
    log_.width = static_cast<int>(screen.width);
    log_.height = static_cast<int>(screen.height);
  }
  // Copies the list's quads (outside any timed part of a frame: it costs a copy per quad).
  void add(const engine::DrawList& list, const engine::TextureCache& textures);
  const FrameLog& log() const { return log_; }

 private:
  FrameLog log_;
  std::unordered_map<engine::TextureId, std::uint32_t> index_;
  std::vector<FrameQuad> scratch_;
};

// SDL_RenderGeometry calls the engine's SDL renderer makes for frame `f`: one per run of quads
// that share texture and blend.
int drawCallsOf(const FrameLog& log, std::size_t f);

}  // namespace screens
