// Scenes and layers fill the visible screen from the origin.
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Scene::Scene() {
  setOriginAtCorner(true);
  if (Director* d = director()) setContentSize(d->visibleSize());  // the one it was made for
}

Layer::Layer() {
  setOriginAtCorner(true);
}

bool Layer::init() {
  Director* d = director();
  if (!d) return false;
  setContentSize(d->visibleSize());
  return true;
}

}  // namespace engine
