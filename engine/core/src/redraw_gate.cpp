// Redraw on change.
#include "engine/redraw_gate.h"

#include <algorithm>

namespace engine {

bool RedrawGate::sameAsLast(const DrawList& list, const TextureCache& textures) const {
  return !spoiled_ && &textures == textures_ && textures.generation() == generation_ &&
         list.screen() == screen_ && list.fade() == fade_ &&
         std::equal(list.quads().begin(), list.quads().end(), quads_.begin(), quads_.end());
}

void RedrawGate::render(const DrawList& list, const TextureCache& textures) {
  if (sameAsLast(list, textures)) {
    ++skippedCount_;
    return;
  }
  inner_.render(list, textures);
  quads_.assign(list.quads().begin(), list.quads().end());
  screen_ = list.screen();
  fade_ = list.fade();
  textures_ = &textures;
  generation_ = textures.generation();
  spoiled_ = false;
  drawn_ = true;
  ++drawnCount_;
}

}  // namespace engine
