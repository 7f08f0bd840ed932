// Redraw on change.
#include "engine/redraw_gate.h"

#include <algorithm>

#include "engine/damage.h"

namespace engine {

// Equal quads can still look different: the cache raises its generation when a known id gets a new
// file, so that is compared too.
bool RedrawGate::sameSetting(const DrawList& list, const TextureCache& textures) const {
  return !spoiled_ && &textures == textures_ && textures.generation() == generation_ &&
         list.screen() == screen_;
}

void RedrawGate::render(const DrawList& list, const TextureCache& textures) {
  const bool setting = sameSetting(list, textures);
  const std::vector<Quad>& quads = list.quads();
  // Length of the common prefix; the four-iterator form stops at the shorter list.
  const std::size_t head = static_cast<std::size_t>(
      std::mismatch(quads.begin(), quads.end(), quads_.begin(), quads_.end()).first - quads.begin());
  // Both sizes must match: going from five quads to their first three gives head 3, yet two have
  // vanished.
  if (setting && list.fade() == fade_ && head == quads.size() && head == quads_.size()) {
    ++skippedCount_;
    return;
  }
  // A fade darkens every pixel: no part of the last frame stays as it was.
  if (setting && fade_ == 0 && list.fade() == 0)
    inner_.renderChanged(list, textures, damageBetween(quads_, quads, list.screen(), head));
  else
    inner_.render(list, textures);
  // Only now, since damageBetween needed the previous frame's quads.
  quads_.assign(quads.begin(), quads.end());
  screen_ = list.screen();
  fade_ = list.fade();
  textures_ = &textures;
  generation_ = textures.generation();
  spoiled_ = false;
  drawn_ = true;
  ++drawnCount_;
}

}  // namespace engine
