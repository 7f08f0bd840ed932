// A node that handles touches itself (menus, buttons, scroll views): it listens while on stage.
#pragma once

#include "engine/node.h"

namespace engine {

class Touch;
class TouchListener;

class TouchableNode : public Node {
 public:
  void onEnter() override;
  void onExit() override;

 protected:
  explicit TouchableNode(bool swallowTouches) : swallow_(swallowTouches) {}
  // Answers whether this node claims the touch; the other phases come only for claimed touches.
  virtual bool touchBegan(Touch& touch) = 0;
  virtual void touchMoved(Touch& /*touch*/) {}
  virtual void touchEnded(Touch& /*touch*/) {}
  virtual void touchCancelled(Touch& /*touch*/) {}
  // Called when the node leaves the stage, to drop whatever touch it was following.
  virtual void resetTouch() {}

 private:
  TouchListener* listener_ = nullptr;  // owned by the dispatcher; null while off stage
  bool swallow_;
};

}  // namespace engine
