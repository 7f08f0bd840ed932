// The root of a screen, and the layer base class every game screen derives from.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class Touch;
class TouchEvent;

// A scene fills the screen from the origin; the director owns the one running.
class Scene : public Node {
 public:
  Scene();
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
  std::string_view typeName() const override { return "Scene"; }
};

// A layer fills its scene, unscaled at the origin, so its children's boxes are in scene coordinates.
// Screens derive from it and override init() and the touch hooks; the hooks are called only through
// a listener the screen registers itself.
class Layer : public Node {
 public:
  Layer();
  // Sizes the layer to the visible screen. Fails (false) only when no director is running.
  virtual bool init();
  virtual bool onTouchBegan(Touch& /*touch*/, TouchEvent& /*event*/) { return false; }
  virtual void onTouchMoved(Touch& /*touch*/, TouchEvent& /*event*/) {}
  virtual void onTouchEnded(Touch& /*touch*/, TouchEvent& /*event*/) {}
  virtual void onTouchCancelled(Touch& /*touch*/, TouchEvent& /*event*/) {}
  std::string_view typeName() const override { return "Layer"; }
};

}  // namespace engine
