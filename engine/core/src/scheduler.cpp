// Timers: due calls keep their phase; removal during a tick is deferred to its end.
#include "engine/scheduler.h"

#include <algorithm>
#include <cstring>

#include "engine/node.h"

namespace engine {

namespace {
// Slack for rounding: summed frame steps can land a hair below the interval, which would delay the
// call by a frame.
constexpr double kEpsilon = 1e-5;
}

// The whole byte array is compared, so bytes a key does not use must hold the same values in both
// for them to match.
bool Scheduler::Key::operator==(const Key& o) const {
  return type == o.type && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
}

Scheduler::Timer* Scheduler::find(const Node* target, const Key& key) const {
  for (auto& t : timers_)
    if (!t->removed && t->target == target && t->key == key) return t.get();
  return nullptr;
}

// A live timer with the same target and key stays as it is, and the new function and interval are
// dropped. One already marked removed does not count, so a callback can remove its timer and add
// it again.
void Scheduler::add(Node* target, const Key& key, std::function<void(float)> fn, float interval,
                    std::uint64_t frame) {
  if (find(target, key)) return;
  timers_.push_back(
      std::make_unique<Timer>(Timer{target, key, std::move(fn), interval, 0, frame, false, false}));
}

void Scheduler::remove(const Node* target, const Key& key) {
  if (Timer* t = find(target, key)) {
    // Only marked here: erasing during a tick would shift the entries that tick is indexing and
    // destroy a function that may be running.
    t->removed = true;
    dirty_ = true;
  }
  if (!ticking_) purge();
}

bool Scheduler::has(const Node* target, const Key& key) const {
  return find(target, key) != nullptr;
}

void Scheduler::pauseUnder(const Node* root) {
  for (auto& t : timers_)
    for (const Node* n = t->target; n; n = n->parent())
      if (n == root) {
        t->paused = true;
        break;
      }
}

void Scheduler::removeAllFor(const Node* target) {
  for (auto& t : timers_)
    if (t->target == target) {
      t->removed = true;
      dirty_ = true;
    }
  if (!ticking_) purge();
}

std::size_t Scheduler::timerCount() const {
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->removed; }));
}

std::vector<const Node*> Scheduler::timerTargets() const {
  std::vector<const Node*> out;
  for (const auto& t : timers_)
    if (!t->removed) out.push_back(t->target);
  return out;
}

void Scheduler::purge() {
  if (!dirty_) return;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->removed; }),
                timers_.end());
  dirty_ = false;
}

void Scheduler::tick(float dt, std::uint64_t frame) {
  ticking_ = true;
  // Timers added by a callback are appended and wait for the next frame (their frameAdded is this one).
  const std::size_t n = timers_.size();
  // Indexing survives a callback that grows the vector, where iterators would not. The Timer
  // itself stays put behind its unique_ptr, so t remains valid.
  for (std::size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i].get();
    // The removed test comes first so that the target of a removed timer is not touched here.
    if (t->removed || t->paused || t->frameAdded == frame || !t->target->isRunning()) continue;
    t->elapsed += dt;
    if (t->interval <= 0) {
      t->fn(dt);
      t->elapsed = 0;
      continue;
    }
    // A long frame makes up every missed call: with interval 0.5, elapsed 0.4 and dt 0.7 the sum
    // 1.1 fires twice and leaves 0.1. A callback that removes its own timer ends the loop.
    while (!t->removed && t->elapsed >= t->interval - kEpsilon) {
      t->elapsed -= t->interval;
      t->fn(t->interval);
    }
  }
  ticking_ = false;
  purge();
}

}  // namespace engine
