// The node: transforms, the child list, actions and timers.
#include "engine/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/action.h"
#include "engine/action_runner.h"
#include "engine/director.h"

namespace engine {

namespace {
std::size_t g_liveNodes = 0;  // one game thread: no atomics needed
constexpr std::uintptr_t kLine = 64;
}  // namespace

std::size_t Node::liveCount() {
  return g_liveNodes;
}

namespace {
// malloc's blocks are 16-aligned, so the object lies 16 to 64 bytes into its block, with the block's
// address in the 8 bytes before it.
void* placeOnLine(void* raw) {
  if (!raw) return nullptr;
  char* block = static_cast<char*>(raw);
  // Rounds up to the next multiple of 64, always moving at least 16 bytes so the saved address
  // fits. A block at 0x1010 gives 0x1050, masked to 0x1040; one at 0x1000 also gives 0x1040, the
  // full 64 bytes in.
  char* object = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(block) + kLine) & ~(kLine - 1));
  std::memcpy(object - sizeof block, &block, sizeof block);
  return object;
}
}  // namespace

// The extra kLine bytes cover the largest shift, so the object still ends inside its block.
void* Node::operator new(std::size_t size) {
  return placeOnLine(::operator new(size + kLine));
}

void* Node::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return placeOnLine(::operator new(size + kLine, std::nothrow));
}

// p is not what the allocator returned; the real block address is read from just before the
// object.
void Node::operator delete(void* p) noexcept {
  if (!p) return;
  char* block;
  std::memcpy(&block, static_cast<char*>(p) - sizeof block, sizeof block);
  ::operator delete(block);
}

namespace {
// Every node is made by a factory (Node::create, Sprite::create, a screen's create...) whose
// signature takes no director: the node learns it here, once, from the current one.
DirectorLink* linkOfCurrent() {
  const Director* d = Director::current();
  return d ? d->link() : nullptr;
}
}  // namespace

Node::Node() : link_(DirectorLink::hold(linkOfCurrent())) {
  ++g_liveNodes;
}

Node::~Node() {
  --g_liveNodes;
  // Actions, listeners and timers point at this node; they go with it.
  if (Director* d = director()) leave(*d);
  DirectorLink::release(link_);
}

void Node::leave(Director& d) {
  if (actionCount_ != 0) d.actionRunner().stopAll(*this);
  d.eventDispatcher().removeListenersFor(this);
  d.scheduler().removeAllFor(this);
}

Director* Node::director() const {
  return link_ ? link_->director() : nullptr;
}

ActionRunner& Node::actionRunner() const {
  assert(director());
  return link_->director()->actionRunner();
}

void Node::joinDirector(DirectorLink* link) {
  // A subtree that has a director has it throughout (children take on their parent's as they are
  // added), so a node that already has this one ends the walk.
  if (!link || link_ == link) return;
  if (Director* other = director()) {
    const bool acting = actionCount_ != 0;
    leave(*other);
    if (acting) refreshStepping();
  }
  DirectorLink::release(link_);
  link_ = DirectorLink::hold(link);
  for (auto& c : children_) c->joinDirector(link);
}

// The box starts at the origin or is centred on it: a centred 100 by 40 node spans -50 to 50 and
// -20 to 20.
Rect Node::localBounds() const {
  if (originAtCorner_) return {0, 0, contentSize_.width, contentSize_.height};
  return {-contentSize_.width / 2, -contentSize_.height / 2, contentSize_.width, contentSize_.height};
}

// Scales first, then turns, then moves. At rotation 90 and scale 1, c is 0 and s is -1, so a point
// to the right of the origin ends up below it.
Affine Node::turnedTransform() const {
  // Clockwise on screen with y up is a negative mathematical angle.
  const double rad = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
  return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, position_.x, position_.y};
}

Rect Node::boundingBox() const {
  return transformRect(localTransform(), localBounds());
}

Affine Node::worldTransform() const {
  Affine t = localTransform();
  // Each ancestor multiplies on the left, so the node's own transform applies first and the root's
  // last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
  return t;
}

bool Node::hitsLocalBox(const Rect& localBox, Vec2 scenePoint) const {
  const Affine w = worldTransform();
  // A zero determinant, such as from a scale of 0, has no inverse, so a flattened node is never
  // hit.
  if (w.a * w.d - w.b * w.c == 0) return false;
  return localBox.containsPoint(w.inverse().apply(scenePoint));
}

Vec2 Node::convertToNodeSpace(Vec2 scenePoint) const {
  return worldTransform().inverse().apply(scenePoint);
}
Vec2 Node::convertToWorldSpace(Vec2 localPoint) const {
  return worldTransform().apply(localPoint);
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

Node* Node::addChildNode(std::unique_ptr<Node> child, int z) {
  assert(child && !child->parent_);
  Node* raw = child.get();
  // Before it has a parent: dropping actions of another director refreshes its own stepping only.
  raw->joinDirector(link_);
  raw->parent_ = this;
  raw->z_ = z;
  auto at = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int zz, const std::unique_ptr<Node>& n) { return zz < n->z_; });
  asleep_.insert(asleep_.begin() + (at - children_.begin()), raw->dormant_ ? 1 : 0);
  quiet_.insert(quiet_.begin() + (at - children_.begin()), raw->steppers_ == 0 ? 1 : 0);
  if (!raw->dormant_) ++awake_;
  children_.insert(at, std::move(child));
  wake();
  addSteppers(raw->steppers_);
  if (running_) raw->onEnter();
  return raw;
}

// Does nothing unless the node has no children, no actions and no wish for updates. The parent's
// flag and awake count follow the change.
void Node::setDormant() {
  if (dormant_ || !children_.empty() || actionCount_ != 0 || wantsUpdate_) return;
  dormant_ = true;
  if (parent_) parent_->markAsleep(this, true);
}

void Node::wake() {
  if (!dormant_) return;
  dormant_ = false;
  if (parent_) parent_->markAsleep(this, false);
}

// stepsSelf_ remembers whether this node is already counted, so repeated calls do not count it
// twice.
void Node::refreshStepping() {
  const bool steps = wantsStep();
  if (steps == stepsSelf_) return;
  stepsSelf_ = steps;
  addSteppers(steps ? 1 : -1);
}

// steppers_ counts the stepping nodes in a subtree, its root included, so a change is carried up
// through every ancestor. A parent's quiet_ flag flips only when a child's count crosses zero: 0
// to 1 clears it, 1 to 2 leaves it alone.
void Node::addSteppers(std::int64_t delta) {
  if (delta == 0) return;
  for (Node* n = this; n; n = n->parent_) {
    const bool wasQuiet = n->steppers_ == 0;
    n->steppers_ = static_cast<std::uint32_t>(n->steppers_ + delta);
    if (n->parent_ && wasQuiet != (n->steppers_ == 0))
      n->parent_->quiet_[n->parent_->indexOf(n)] = wasQuiet ? 0 : 1;
  }
}

std::size_t Node::indexOf(const Node* child) const {
  std::size_t i = 0;
  while (i < children_.size() && children_[i].get() != child) ++i;
  assert(i < children_.size());
  return i;
}

void Node::markAsleep(const Node* child, bool asleep) {
  const std::size_t i = indexOf(child);
  // Returning early when the flag already matches keeps awake_ from being counted twice.
  if (asleep_[i] == (asleep ? 1 : 0)) return;
  asleep_[i] = asleep ? 1 : 0;
  awake_ = asleep ? awake_ - 1 : awake_ + 1;
}

// Ignores a pointer that is not a direct child. onExit runs while the child is still linked, and
// the counts are corrected while its flags can still be read. The last erase destroys the child,
// so the pointer is dead afterwards.
void Node::removeChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  if (child->running_) child->onExit();
  if (!asleep_[static_cast<std::size_t>(it - children_.begin())]) --awake_;
  addSteppers(-static_cast<std::int64_t>(child->steppers_));
  asleep_.erase(asleep_.begin() + (it - children_.begin()));
  quiet_.erase(quiet_.begin() + (it - children_.begin()));
  children_.erase(it);
}

Action* Node::runAction(std::unique_ptr<Action> action) {
  Director* d = director();
  if (!d || !action) return nullptr;
  Action* raw = action.get();
  d->actionRunner().run(*this, std::move(action));
  wake();
  refreshStepping();
  return raw;
}

void Node::stopAllActions() {
  if (actionCount_ == 0) return;
  actionRunner().stopAll(*this);
  refreshStepping();
}

void Node::stepLateActions(float dt) {
  actionRunner().stepLate(*this, dt);
}

void Node::scheduleTimer(const Scheduler::Key& key, std::function<void(float)> fn, float interval) {
  if (Director* d = director()) d->scheduler().add(this, key, std::move(fn), interval, d->frameCount());
}

void Node::unscheduleTimer(const Scheduler::Key& key) {
  if (Director* d = director()) d->scheduler().remove(this, key);
}

bool Node::hasTimer(const Scheduler::Key& key) const {
  Director* d = director();
  return d && d->scheduler().has(this, key);
}

void Node::onEnter() {
  running_ = true;
  // Entering during the update walk (added by an update): actions run while it was off stage begin
  // when the walk reaches it, as they did when the walk stepped every node's actions.
  if (actionCount_ != 0 && actionRunner().inUpdateWalk()) {
    lateActions_ = true;
    refreshStepping();
  }
  // Index loop: an onEnter may add children to this node.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->running_) children_[i]->onEnter();
}

// Marks this node as stopped before its children, and skips children that are not running.
void Node::onExit() {
  running_ = false;
  for (auto& c : children_)
    if (c->running_) c->onExit();
}

}  // namespace engine
