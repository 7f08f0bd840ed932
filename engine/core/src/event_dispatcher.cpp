// Touch dispatch: began goes front-most first until a swallowing claim; later phases go to claimants.
#include "engine/event_dispatcher.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// The entry owns the listener; the returned pointer dies when purge() erases that entry. Entries
// are held by pointer, so order_ and the claimant lists stay valid when entries_ grows. A listener
// with a null node is stored and counted but gets no touches, because sorting skips it.
TouchListener* EventDispatcher::addListener(std::unique_ptr<TouchListener> listener, Node* node) {
  TouchListener* raw = listener.get();
  auto e = std::make_unique<Entry>();
  e->listener = std::move(listener);
  e->node = node;
  e->serial = nextSerial_++;
  entries_.push_back(std::move(e));
  return raw;
}

// Only marks entries while a dispatch is running, because order_ and the claimant lists still hold
// raw pointers to them. The outermost dispatch purges them at its end.
void EventDispatcher::removeListenersFor(const Node* node) {
  for (auto& e : entries_)
    if (e->node == node) e->removed = true;
  if (!dispatching_) purge();
}

void EventDispatcher::removeAllListeners() {
  for (auto& e : entries_) e->removed = true;
  if (!dispatching_) purge();
}

std::size_t EventDispatcher::listenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->removed; }));
}

std::vector<const Node*> EventDispatcher::listenerNodes() const {
  std::vector<const Node*> out;
  for (const auto& e : entries_)
    if (!e->removed) out.push_back(e->node);
  return out;
}

void EventDispatcher::purge() {
  // Claimants go first: the test reads each entry, which the next statement may free.
  for (auto& active : active_) std::erase_if(active->claimants, [](const Entry* e) { return e->removed; });
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

namespace {
// Numbers nodes in drawing order: children below z 0, the node itself, then the rest.
void numberTree(Node& node, int& next, std::uint32_t walk, void (*mark)(Node&, int, std::uint32_t)) {
  const auto& kids = node.children();
  std::size_t i = 0;
  // Relies on children being sorted by z, so the first loop stops at the first child that is not
  // negative. With children at z -1, 0 and 2, they get 0, 2 and 3 and the node itself gets 1.
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) numberTree(*kids[i], next, walk, mark);
  mark(node, next++, walk);
  for (; i < kids.size(); ++i) numberTree(*kids[i], next, walk, mark);
}
}  // namespace

// Rebuilds order_ for the tree under root. Each call stamps the nodes it reaches with a new walk
// number, so nodes outside the tree are left out without clearing old indices. A null root gives
// an empty order.
void EventDispatcher::sortByDrawOrder(Node* root) {
  static std::uint32_t walks = 0;
  const std::uint32_t walk = ++walks;
  int next = 0;
  if (root)
    numberTree(*root, next, walk, [](Node& n, int index, std::uint32_t w) {
      n.drawIndex_ = index;
      n.drawWalk_ = w;
    });
  order_.clear();
  for (auto& e : entries_)
    if (!e->removed && e->node && e->node->drawWalk_ == walk && e->node->isRunning())
      order_.push_back(e.get());
  std::sort(order_.begin(), order_.end(), [](const Entry* a, const Entry* b) {
    // A higher index is drawn later and so lies in front; on the same node, the listener added
    // last comes first.
    if (a->node->drawIndex_ != b->node->drawIndex_) return a->node->drawIndex_ > b->node->drawIndex_;
    return a->serial > b->serial;
  });
}

// Calls the claimants in the order they claimed the touch. A stopped event keeps the phase from
// the remaining ones, but they stay claimants for the next phase.
void EventDispatcher::deliver(Active& active, TouchPhase phase) {
  TouchEvent event;
  // Index loop over a list that purge() leaves alone while dispatching_ is set.
  for (std::size_t i = 0; i < active.claimants.size(); ++i) {
    Entry* e = active.claimants[i];
    if (e->removed) continue;
    TouchListener& l = *e->listener;
    switch (phase) {
      case TouchPhase::Moved:
        if (l.onTouchMoved) l.onTouchMoved(active.touch, event);
        break;
      case TouchPhase::Ended:
        if (l.onTouchEnded) l.onTouchEnded(active.touch, event);
        break;
      case TouchPhase::Cancelled:
        if (l.onTouchCancelled) l.onTouchCancelled(active.touch, event);
        break;
      case TouchPhase::Began:
        break;
    }
    if (event.stopped()) break;
  }
}

EventDispatcher::Active* EventDispatcher::findActive(int id) {
  for (auto& a : active_)
    if (a->inUse && a->touch.id() == id) return a.get();
  return nullptr;
}

// dispatching_ is a counter, so a cancelAllTouches() made inside a callback does not purge entries
// that the outer call is still walking.
void EventDispatcher::dispatch(TouchPhase phase, int id, Vec2 p, Node* root) {
  ++dispatching_;
  if (phase == TouchPhase::Began) {
    if (Active* old = findActive(id)) {
      // A finger that goes down again without having gone up: end the old touch first.
      deliver(*old, TouchPhase::Cancelled);
      old->inUse = false;
    }
    Active* slot = nullptr;
    for (auto& a : active_)
      if (!a->inUse) slot = a.get();
    // A new slot is made only when all are taken. Slots are held by pointer, so references to them
    // survive growth of active_.
    if (!slot) slot = active_.emplace_back(std::make_unique<Active>()).get();
    Active& active = *slot;
    active.touch = Touch(id, p);
    active.claimants.clear();
    active.inUse = true;
    sortByDrawOrder(root);
    TouchEvent event;
    for (Entry* e : order_) {
      if (e->removed || !e->listener->onTouchBegan) continue;
      const bool claimed = e->listener->onTouchBegan(active.touch, event);
      // A listener removed during its own callback is not recorded, since its entry is about to be
      // purged. Its claim still swallows the touch below.
      if (claimed && !e->removed) active.claimants.push_back(e);
      if ((claimed && e->listener->swallowTouches()) || event.stopped()) break;
    }
    // An unclaimed touch frees its slot at once, so its later phases find no active touch and do
    // nothing.
    if (active.claimants.empty()) active.inUse = false;
  } else if (Active* active = findActive(id)) {
    // A cancelled touch keeps its last known position; p is ignored.
    if (phase != TouchPhase::Cancelled) active->touch.moveTo(p);
    deliver(*active, phase);
    if (phase != TouchPhase::Moved) active->inUse = false;
  }
  if (--dispatching_ == 0) purge();
}

void EventDispatcher::cancelAllTouches() {
  ++dispatching_;
  for (auto& a : active_)
    if (a->inUse) {
      deliver(*a, TouchPhase::Cancelled);
      a->inUse = false;
    }
  if (--dispatching_ == 0) purge();
}

}  // namespace engine
