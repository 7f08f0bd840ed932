// Touch handling nodes register one listener while on stage.
#include "engine/touchable_node.h"

#include "engine/director.h"
#include "engine/touch.h"

namespace engine {

void TouchableNode::onEnter() {
  Node::onEnter();
  Director* d = director();
  // Without a director nothing is registered, and a listener kept from an earlier entry blocks a
  // second one, so each touch is not handled twice.
  if (!d || listener_) return;
  auto l = TouchListener::create();
  l->setSwallowTouches(swallow_);
  l->onTouchBegan = [this](Touch& t, TouchEvent&) { return touchBegan(t); };
  l->onTouchMoved = [this](Touch& t, TouchEvent&) { touchMoved(t); };
  l->onTouchEnded = [this](Touch& t, TouchEvent&) { touchEnded(t); };
  l->onTouchCancelled = [this](Touch& t, TouchEvent&) { touchCancelled(t); };
  listener_ = d->eventDispatcher().addListener(std::move(l), this);
}

// The callbacks hold a bare `this`, so they must go before the node does. Clearing `listener_`
// lets the next onEnter register again.
void TouchableNode::onExit() {
  if (Director* d = director()) d->eventDispatcher().removeListenersFor(this);
  listener_ = nullptr;
  resetTouch();
  Node::onExit();
}

}  // namespace engine
