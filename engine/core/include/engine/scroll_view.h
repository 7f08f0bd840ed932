// A scrolling view: a window of `contentSize` onto an inner container that the finger drags.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/touchable_node.h"

namespace engine {

class Touch;

// Both the view and its inner container are corner-origin nodes. Children added to the view go into
// the inner container and are placed in its coordinates. The container starts with its top edge at
// the view's top edge and its left edge at the view's left edge: container position
// (0, viewHeight - innerHeight). Dragging moves it within [view - inner, 0] on the scrolling axis; with
// bounce on, it can be pulled past an end and springs back on release. Children outside the view are
// not clipped.
class ScrollView : public TouchableNode {
 public:
  enum class Direction { Horizontal, Vertical, Both };
  static std::unique_ptr<ScrollView> create();
  ScrollView();

  void setContentSize(Size s) override;
  void setInnerContainerSize(Size s);
  Size innerContainerSize() const;
  Node* innerContainer() const { return inner_; }
  void setDirection(Direction d) { direction_ = d; }
  Direction direction() const { return direction_; }
  void setBounceEnabled(bool b) { bounce_ = b; }
  bool isBounceEnabled() const { return bounce_; }
  // A view that is not touch-enabled ignores fingers; drags handed over by its buttons still scroll.
  void setTouchEnabled(bool e) { touchEnabled_ = e; }
  bool isTouchEnabled() const { return touchEnabled_; }
  // Moves the container to its start position.
  void scrollToStart();

  // A drag that began on a child widget and was handed over to the view.
  void beginDrag(const Touch& touch);
  void drag(const Touch& touch);
  void endDrag(const Touch& touch);

  void update(float dt) override;
  std::string_view typeName() const override { return "ScrollView"; }

 protected:
  Node* addChildNode(std::unique_ptr<Node> child, int z) override;
  // Not swallowing: what lies behind the strip (the screen's own buttons) still sees the touch.
  bool touchBegan(Touch& touch) override;
  void touchMoved(Touch& touch) override { drag(touch); }
  void touchEnded(Touch& touch) override { endDrag(touch); }
  void touchCancelled(Touch& touch) override { endDrag(touch); }
  void resetTouch() override;

 private:
  Vec2 minOffset() const;  // the container position at the far end (<= 0 on each axis)
  Vec2 clampOffset(Vec2 p, bool elastic) const;
  // One axis of a drag: the container at `pos` moved by the finger's `d`, with the far end at `min`.
  float follow(float pos, float d, float min) const;
  bool axisX() const { return direction_ != Direction::Vertical; }
  bool axisY() const { return direction_ != Direction::Horizontal; }

  Node* inner_ = nullptr;
  Direction direction_ = Direction::Horizontal;
  bool bounce_ = false;
  bool touchEnabled_ = true;
  bool dragging_ = false;
  int dragTouch_ = -1;
  Vec2 velocity_;  // pixels per second, for the glide after release
  float sinceLastMove_ = 0;
};

}  // namespace engine
