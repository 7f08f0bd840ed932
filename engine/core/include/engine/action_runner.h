// The director's action runner: every action running on the director's nodes, as plain records
// (action_record.h) in a few arrays instead of a tree of objects per action.
//
// Rules:
// - One root per runAction, stepped in the order the actions were run, so that on one node the
//   newest action wins where two change the same property. The roots of one node are also chained
//   from the node (Node::firstAction_), so stopping them or destroying the node costs its own
//   actions only, never a scan of the others.
// - A frame steps every root in one pass (step), after the timers and before the update walk, which
//   then leaves nodes that have only actions alone. A root begins on the first step after it was run
//   while its node is on stage, and that step takes no time; while its node is off stage it waits.
// - As when each node's actions were stepped as the update walk reached it: an action run during
//   the walk (by an update) on a node the walk has yet to reach, or on a node that enters the stage
//   then, begins when the walk reaches that node (stepLate); on a node it has passed, next frame.
// - Records never move during a step: an action run meanwhile (by a leaf the game wrote) joins
//   afterwards and begins next frame. A finished or stopped root leaves its node's chain and frees
//   its objects at once; its records are swept at the frame's end once an eighth of all have gone,
//   so a scene teardown costs one visit per action. The steady frame allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/action_record.h"

namespace engine {

class Node;

class ActionRunner {
 public:
  ActionRunner() = default;
  ~ActionRunner();
  ActionRunner(const ActionRunner&) = delete;
  ActionRunner& operator=(const ActionRunner&) = delete;

  // Takes the action and runs it on `node` (see the rules above).
  void run(Node& node, std::unique_ptr<Action> action);
  // Stops every action of `node` and frees their objects (one stopped by its own leaf, once that
  // returns). Leaves the node's stepping count to the caller: a node being destroyed must not touch
  // its ancestors' counts, which its removal has already settled.
  void stopAll(Node& node);
  // The frame's pass: dt seconds for every action whose node is on stage. Opens the update walk.
  void step(float dt);
  // In the update walk: begins the actions run on `node` since the pass (see the rules above).
  void stepLate(Node& node, float dt);
  // Closes the update walk and gives back the room of finished and stopped actions once they are an
  // eighth of all. Cheap when nothing ended.
  void endFrame() {
    inWalk_ = false;
    if (dead_ != 0 && dead_ * 8 >= hot_.size()) compact();
  }
  bool inUpdateWalk() const { return inWalk_; }

  // Actions running (started or waiting), and records held: for tests and benchmarks.
  std::size_t runningCount() const { return hot_.size() - dead_ + incoming_.size(); }
  std::size_t recordCount() const { return records_.size(); }

  static constexpr std::uint32_t kNone = 0xffffffffu;

 private:
  // A running action, in two parts kept in two arrays with the same index: what every frame reads
  // (one cache line's worth), and what only starting, ending, looping and stopping need.
  struct Hot {
    Node* node = nullptr;  // null once stopped or finished
    double elapsed = 0;    // seconds into the action (into the current loop when it repeats)
    // The first record's duration less FiniteAction::kEpsilon: at or past it, it ends (or loops).
    double limit = 0;
    std::uint32_t leaf = kNone;  // the one leaf a step advances, when that is all it does (see step)
    bool started = false;
    // A copy of that leaf, so that the common step reads this array and the node and nothing else
    // (the records lie apart, a line each). Leaves change only in full steps, which take it afresh,
    // except a turn's running angle, which the common step writes back.
    ActionRecord sole;
  };
  static_assert(sizeof(Hot) == 64);
  struct Cold {
    std::unique_ptr<Action> owner;
    RepeatForever* repeat = nullptr;  // set when it repeats: the period is the first record's duration
    std::uint32_t first = 0;          // index of its first record
    std::uint32_t span = 0;           // its records
    std::uint32_t next = kNone;       // the node's next root, in run order
  };
  struct Incoming {
    Node* node;
    std::unique_ptr<Action> action;
  };

  void append(Node& node, std::unique_ptr<Action> action);
  // Steps one root; true when it has reached its end (and was not stopped on the way).
  bool stepRoot(std::uint32_t index, float dt);
  std::uint32_t soleLeaf(std::uint32_t index) const;
  bool begin(ActionRecord* r, Node& node);
  bool seek(ActionRecord* r, double t, Node& node);
  void finish(std::uint32_t index);
  // The full step of root `index`, then what follows from it (its end, its next plain leaf).
  void stepFully(std::uint32_t index, float dt);
  // The step at `elapsed` (seconds into the root) that ends the sole leaf, a part of a sequence, and
  // begins the next part, also an engine leaf that this step does not end, when the root goes on:
  // the full step's work without its walk over the records. False, having changed nothing, for
  // every other step.
  bool stepToNextPart(std::uint32_t index, double elapsed);
  // Likewise for the step that ends the sole leaf as the last part of a repeating sequence, and with
  // it the loop, when the next loop's first part is an engine leaf that this step does not end.
  bool stepToNextLoop(std::uint32_t index, double elapsed);
  void compact();

  std::vector<Hot> hot_;
  std::vector<Cold> cold_;
  std::vector<ActionRecord> records_;  // each root's records one run after another, in root order
  std::vector<Incoming> incoming_;     // run while a node's actions were stepped
  std::size_t dead_ = 0;               // roots finished or stopped, still in the arrays
  bool stepping_ = false;              // in a step
  bool inWalk_ = false;                // between the pass and the frame's end
  std::uint32_t current_ = kNone;      // the root being stepped
  bool abandoned_ = false;             // the root being stepped was stopped by one of its own leaves
};

}  // namespace engine
