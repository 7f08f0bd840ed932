// Timers that call a node's member function every so many seconds, and the per-frame update list.
#pragma once

#include <cstdint>
#include <functional>
#include <typeindex>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  // Runs due timers; a timer scheduled during this frame's input is first counted from the next frame.
  void tick(float dt, std::uint64_t frame);
  // Calls update(dt) on every node that asked for it.
  void updateNodes(float dt);

  void addUpdate(Node* node);
  void removeUpdate(Node* node);
  // Timers of nodes under `root` stop counting (the outgoing scene of a fade).
  void pauseUnder(const Node* root);
  void removeAllFor(const Node* node);
  std::size_t timerCount() const;

 private:
  friend class Node;
  struct Timer {
    Node* target;
    std::type_index type;
    unsigned char key[2 * sizeof(void*)];
    std::function<void(float)> fn;
    float interval;
    double elapsed = 0;
    std::uint64_t frameAdded = 0;
    bool paused = false;
    bool removed = false;
  };
  Timer* find(const Node* target, const void* key, std::type_index type);

  std::vector<Timer> timers_;
  std::vector<Node*> updates_;
  bool ticking_ = false;
};

}  // namespace engine
