// Draw lists into recorded frames.
#include "frame_recorder.h"

namespace screens {

void FrameRecorder::add(const engine::DrawList& list, const engine::TextureCache& textures) {
  scratch_.clear();
  for (const engine::Quad& q : list.quads()) {
    // The candidate index is the list's current size, and the path is pushed only when the id is
    // new, so map and list stay in step: ids 7, 9, 7 get 0, 1, 0.
    auto [at, fresh] = index_.try_emplace(q.texture, static_cast<std::uint32_t>(log_.textures.size()));
    if (fresh) log_.textures.push_back(textures.byId(q.texture).path);
    // Value-initialised so that `pad` is zero: changedFrames compares raw bytes.
    FrameQuad f{};
    f.texture = at->second;
    for (int i = 0; i < 4; ++i) {
      f.corners[2 * i] = q.corners[i].x;
      f.corners[2 * i + 1] = q.corners[i].y;
    }
    f.rgba[0] = q.r;
    f.rgba[1] = q.g;
    f.rgba[2] = q.b;
    f.rgba[3] = q.a;
    f.additive = q.blend == engine::Blend::Additive ? 1 : 0;
    scratch_.push_back(f);
  }
  log_.addFrame(scratch_.data(), scratch_.size(), list.fade());
}

int drawCallsOf(const FrameLog& log, std::size_t f) {
  int calls = 0;
  const FrameQuad* last = nullptr;
  for (std::size_t i = log.start[f], end = i + log.quadsOf(f); i < end; ++i) {
    const FrameQuad& q = log.quads[i];
    // A null `last` makes the first quad open a call; an empty frame gives 0.
    if (!last || q.texture != last->texture || q.additive != last->additive) ++calls;
    last = &q;
  }
  return calls;
}

}  // namespace screens
