// Redraw on change.
#include "engine/redraw_gate.h"

#include <algorithm>

#include "engine/damage.h"

namespace engine {

bool RedrawGate::sameSetting(const DrawList& list, const TextureCache& textures) const {
  return !spoiled_ && &textures == textures_ && list.screen() == screen_;
}

void RedrawGate::render(const DrawList& list, const TextureCache& textures) {
  const bool setting = sameSetting(list, textures);
  if (setting && list.fade() == fade_ &&
      std::equal(list.quads().begin(), list.quads().end(), quads_.begin(), quads_.end())) {
    ++skippedCount_;
    return;
  }
  // A fade darkens every pixel: no part of the last frame stays as it was.
  if (setting && fade_ == 0 && list.fade() == 0)
    inner_.renderChanged(list, textures, damageBetween(quads_, list.quads(), list.screen()));
  else
    inner_.render(list, textures);
  quads_.assign(list.quads().begin(), list.quads().end());
  screen_ = list.screen();
  fade_ = list.fade();
  textures_ = &textures;
  spoiled_ = false;
  drawn_ = true;
  ++drawnCount_;
}

}  // namespace engine
