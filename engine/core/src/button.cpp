// Widget buttons: every touch phase goes to the callback; inside a scroll view a drag is handed over.
#include "engine/button.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/director.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace engine {

// Turns a touch into reports to one callback and draws the picture that fits the resulting state.
// touchBegan must accept a touch before the later phases apply to it; touchMoved may then hand it
// to a scroll view further up the tree. Once dragTarget_ is set, moves, the end and a cancel go to
// that scroll view and the callback hears no more of the touch.
std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled) {
  Director* director = Director::current();  // the pictures come before the button (see director.h)
  const Texture* n = imageTexture(director, normal);
  const Texture* s = selected.empty() ? n : imageTexture(director, selected);
  const Texture* d = disabled.empty() ? n : imageTexture(director, disabled);
  return std::make_unique<Button>(n, s, d);
}

Button::Button(const Texture* normal, const Texture* selected, const Texture* disabled)
    : TouchableNode(true), normal_(normal), selected_(selected), disabled_(disabled) {
  Node::setContentSize(normal_->size);
}

void Button::setContentSize(Size s) {
  // The box never gets smaller than the picture, so what is seen can always be touched.
  Node::setContentSize({std::max(s.width, normal_->size.width), std::max(s.height, normal_->size.height)});
}

Rect Button::hitBox() const {
  return localBounds();
}

bool Button::hits(Vec2 scenePoint) const {
  return hitsLocalBox(hitBox(), scenePoint);
}

void Button::report(TouchEventType type) {
  if (callback_) callback_(*this, type);
}

namespace {
// The search starts at the parent and stops at the first match, so with nested scroll views the
// innermost one gets the drag.
ScrollView* enclosingScrollView(const Node* n) {
  for (Node* p = n->parent(); p; p = p->parent())
    if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
  return nullptr;
}
float distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

bool Button::touchBegan(Touch& t) {
  if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !hits(t.location())) return false;
  dragTarget_ = nullptr;
  highlighted_ = true;
  report(TouchEventType::Began);
  return true;
}

void Button::touchMoved(Touch& t) {
  if (dragTarget_) {
    dragTarget_->drag(t);
    return;
  }
  // Distance is measured from where the touch started, not from the last move, so a slow drag adds
  // up: 3 across and 4 up counts as 5.
  if (ScrollView* sv = enclosingScrollView(this);
      sv && distance(t.location(), t.startLocation()) > kDragSlop) {
    dragTarget_ = sv;
    highlighted_ = false;
    report(TouchEventType::Canceled);
    sv->beginDrag(t);
    sv->drag(t);
    return;
  }
  highlighted_ = hits(t.location());
  report(TouchEventType::Moved);
}

void Button::touchEnded(Touch& t) {
  highlighted_ = false;
  if (dragTarget_) {
    // The pointer is cleared before endDrag runs, so the button has already let go of the drag
    // during that call.
    std::exchange(dragTarget_, nullptr)->endDrag(t);
    return;
  }
  // A release off the button is reported as Canceled, which keeps Ended for a completed tap.
  report(hits(t.location()) ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::touchCancelled(Touch& t) {
  highlighted_ = false;
  if (dragTarget_) {
    std::exchange(dragTarget_, nullptr)->endDrag(t);
    return;
  }
  report(TouchEventType::Canceled);
}

void Button::resetTouch() {
  dragTarget_ = nullptr;
  highlighted_ = false;
}

void Button::draw(DrawList& out, const Affine& world, std::uint8_t opacity) const {
  // Disabled wins over highlighted, so a button disabled in mid-press shows its disabled picture.
  const Texture* t = !enabled_ ? disabled_ : highlighted_ ? selected_ : normal_;
  drawImage(out, *t, world, color(), opacity);
}

std::optional<std::string> Button::imageName() const {
  return normal_->name;
}

}  // namespace engine
