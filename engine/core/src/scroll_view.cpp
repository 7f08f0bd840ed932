// The scroll view: dragging its inner container, bounce past the ends, glide and spring-back.
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/touch.h"

namespace engine {

namespace {
// A corner-origin node that just holds the scrolled children.
class Container : public Node {
 public:
  Container() { setOriginAtCorner(true); }
};

constexpr float kElasticity = 0.5f;      // share of a pull past the end that moves the container
constexpr float kMaxOverscroll = 0.25f;  // of the view's extent
constexpr float kSpringRate = 12;        // 1/s: how fast an overscroll returns
constexpr float kGlideDecay = 4;         // 1/s: how fast a fling slows down
constexpr float kStopSpeed = 8;          // px/s below which a glide stops
}  // namespace

std::unique_ptr<ScrollView> ScrollView::create() {
  return std::make_unique<ScrollView>();
}

ScrollView::ScrollView() : TouchableNode(false) {
  setOriginAtCorner(true);
  inner_ = Node::addChildNode(std::make_unique<Container>(), 0);
  scheduleUpdate();
}

Node* ScrollView::addChildNode(std::unique_ptr<Node> child, int z) {
  return inner_->addChild(std::move(child), z);
}

void ScrollView::setContentSize(Size s) {
  Node::setContentSize(s);
  if (inner_) {
    const Size in = inner_->contentSize();
    inner_->setContentSize({std::max(in.width, s.width), std::max(in.height, s.height)});
    scrollToStart();
  }
}

void ScrollView::setInnerContainerSize(Size s) {
  const Size view = contentSize();
  inner_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
  scrollToStart();
}

Size ScrollView::innerContainerSize() const {
  return inner_->contentSize();
}

void ScrollView::scrollToStart() {
  inner_->setPosition(0, contentSize().height - inner_->contentSize().height);
  velocity_ = {};
}

Vec2 ScrollView::minOffset() const {
  const Size v = contentSize(), in = inner_->contentSize();
  return {std::min(0.0f, v.width - in.width), std::min(0.0f, v.height - in.height)};
}

Vec2 ScrollView::clampOffset(Vec2 p, bool elastic) const {
  const Vec2 lo = minOffset();
  const float slackX = elastic && bounce_ ? contentSize().width * kMaxOverscroll : 0;
  const float slackY = elastic && bounce_ ? contentSize().height * kMaxOverscroll : 0;
  return {std::clamp(p.x, lo.x - slackX, slackX), std::clamp(p.y, lo.y - slackY, slackY)};
}

// Past an end the container follows the finger at half speed, so the edge feels elastic. Only the
// part of a move beyond the end is halved: the position is taken back to where the finger would have
// it without the band, moved, and stretched again, so a pull out and back by the same distance
// returns to the same place, and a step that lands on the end lands there at any scale.
float ScrollView::follow(float pos, float d, float min) const {
  if (!bounce_) return pos + d;
  const float finger = pos > 0 ? pos / kElasticity : pos < min ? min + (pos - min) / kElasticity : pos;
  const float to = finger + d;
  return to > 0 ? to * kElasticity : to < min ? min + (to - min) * kElasticity : to;
}

void ScrollView::beginDrag(const Touch& touch) {
  dragging_ = true;
  dragTouch_ = touch.id();
  velocity_ = {};
  sinceLastMove_ = 0;
}

void ScrollView::drag(const Touch& touch) {
  if (!dragging_ || touch.id() != dragTouch_) return;
  Vec2 delta = convertToNodeSpace(touch.location()) - convertToNodeSpace(touch.previousLocation());
  if (!axisX()) delta.x = 0;
  if (!axisY()) delta.y = 0;
  const Vec2 lo = minOffset();
  const Vec2 p = inner_->position();
  inner_->setPosition(clampOffset({follow(p.x, delta.x, lo.x), follow(p.y, delta.y, lo.y)}, true));
  const float dt = std::max(sinceLastMove_, 1.0f / 120);
  velocity_ = Vec2{delta.x / dt, delta.y / dt} * 0.5f + velocity_ * 0.5f;
  sinceLastMove_ = 0;
}

void ScrollView::endDrag(const Touch& touch) {
  if (touch.id() != dragTouch_) return;
  dragging_ = false;
  dragTouch_ = -1;
  if (sinceLastMove_ > 0.1f) velocity_ = {};  // the finger rested before lifting
}

void ScrollView::update(float dt) {
  if (dragging_) {
    sinceLastMove_ += dt;
    return;
  }
  Vec2 p = inner_->position();
  const Vec2 inside = clampOffset(p, false);
  if (!(p == inside)) {
    // Spring back towards the end that was overshot.
    velocity_ = {};
    const float k = std::min(1.0f, dt * kSpringRate);
    p = p + (inside - p) * k;
    if (std::fabs(p.x - inside.x) < 0.5f && std::fabs(p.y - inside.y) < 0.5f) p = inside;
    inner_->setPosition(p);
    return;
  }
  if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) {
    velocity_ = {};
    return;
  }
  p = clampOffset(p + velocity_ * dt, true);
  velocity_ = velocity_ * std::exp(-kGlideDecay * dt);
  inner_->setPosition(p);
}

bool ScrollView::touchBegan(Touch& t) {
  if (!touchEnabled_ || dragging_ || !isVisibleInTree()) return false;
  if (!sceneBoundingBox().containsPoint(t.location())) return false;
  beginDrag(t);
  return true;
}

void ScrollView::resetTouch() {
  dragging_ = false;
  dragTouch_ = -1;
}

}  // namespace engine
