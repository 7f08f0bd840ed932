// Delivers touches to listeners tied to nodes, front-most node first (the reverse of drawing order).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/touch.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  // Registers at scene-graph priority. The dispatcher owns the listener; the returned pointer is
  // valid until the listener is removed. The listener goes away with its node.
  TouchListener* addListener(std::unique_ptr<TouchListener> listener, Node* node);
  void removeListenersFor(const Node* node);
  // Safe inside a dispatch: removed listeners get no further callbacks, not even for touches they
  // claimed; listeners added afterwards (during the same dispatch too) get the touches that follow.
  void removeAllListeners();
  std::size_t listenerCount() const;
  // The node of every listener still registered (a node once per listener).
  std::vector<const Node*> listenerNodes() const;

  // Delivers one phase of touch `id` at scene point `p`. `root` is the scene on screen; only
  // listeners of running, visible nodes under it receive began.
  void dispatch(TouchPhase phase, int id, Vec2 p, Node* root);
  // Cancels every touch in progress (a fade began, the app went to the background).
  void cancelAllTouches();

 private:
  struct Entry {
    std::unique_ptr<TouchListener> listener;
    Node* node = nullptr;
    std::uint64_t serial = 0;  // registration order, later first among listeners of one node
    int drawIndex = 0;
    bool removed = false;
  };
  // A finger that is down. Slots are reused, so a steady stream of taps allocates nothing.
  struct Active {
    Touch touch{0, {}};
    std::vector<Entry*> claimants;
    bool inUse = false;
  };
  Active* findActive(int id);
  void purge();
  void sortByDrawOrder(Node* root);
  void deliver(Active& active, TouchPhase phase);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> order_;                    // scratch, reused by every dispatch
  std::vector<std::unique_ptr<Active>> active_;  // boxed: callbacks hold references into them
  std::uint64_t nextSerial_ = 0;
  int dispatching_ = 0;
};

}  // namespace engine
