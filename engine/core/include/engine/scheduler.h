// Timers that call a node's member function every so many seconds.
//
// A timer's first call comes one interval after it was scheduled; calls keep their phase (a late
// frame does not push the next call back), and a long frame makes several calls in a row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  // Identifies one member function of one class; the bytes are the member pointer's.
  struct Key {
    std::type_index type;
    unsigned char bytes[2 * sizeof(void*)];
    bool operator==(const Key& o) const;
  };

  // Runs the timers that are due. A timer scheduled during frame `frame` starts counting on the next
  // frame, so that its first call is one whole interval later.
  void tick(float dt, std::uint64_t frame);

  // Keeps an existing timer of the same target and key as it is (phase included).
  void add(Node* target, const Key& key, std::function<void(float)> fn, float interval, std::uint64_t frame);
  void remove(const Node* target, const Key& key);
  bool has(const Node* target, const Key& key) const;
  // Timers of nodes under `root` (inclusive) stop counting (the outgoing scene of a fade).
  void pauseUnder(const Node* root);
  void removeAllFor(const Node* target);
  std::size_t timerCount() const;
  // The target of every timer still scheduled (a node once per timer).
  std::vector<const Node*> timerTargets() const;

 private:
  struct Timer {
    Node* target;
    Key key;
    std::function<void(float)> fn;
    float interval;
    double elapsed = 0;
    std::uint64_t frameAdded = 0;
    bool paused = false;
    bool removed = false;
  };
  Timer* find(const Node* target, const Key& key) const;
  void purge();

  std::vector<std::unique_ptr<Timer>> timers_;  // boxed: a callback may add timers while one runs
  bool ticking_ = false;
  bool dirty_ = false;
};

}  // namespace engine
