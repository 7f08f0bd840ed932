// The invariants a monkey run checks after every event.
#include "platform/desktop/monkey_checks.h"

#include <unordered_set>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace platform {

namespace {
// Compares the nodes alive and registered in the engine with those reachable from the running and
// outgoing scenes, and returns the first broken rule as text, or an empty string. The constructor
// measures how many nodes live outside those scenes, which later checks allow for. Named game
// states are tallied last.
void collect(const engine::Node& n, std::unordered_set<const engine::Node*>& out) {
  out.insert(&n);
  for (const auto& c : n.children()) collect(*c, out);
}

std::unordered_set<const engine::Node*> onStage(const engine::Director& d) {
  std::unordered_set<const engine::Node*> nodes;
  if (const engine::Scene* s = d.runningScene()) collect(*s, nodes);
  if (const engine::Scene* s = d.outgoingScene()) collect(*s, nodes);
  return nodes;
}
}  // namespace

MonkeyChecks::MonkeyChecks(engine::Director& director, GameChecks game)
    : director_(director), game_(std::move(game)) {
  const std::size_t staged = onStage(director_).size();
  const std::size_t live = engine::Node::liveCount();
  // With 12 nodes alive and 10 on stage the baseline is 2. The counts are unsigned, so without the
  // test a smaller live count would wrap to a huge number.
  baseline_ = live > staged ? live - staged : 0;
}

std::string MonkeyChecks::check() {
  ++checks_;
  const engine::Scene* running = director_.runningScene();
  if (!running) return "no scene is running";
  const auto nodes = onStage(director_);
  // Between frames nothing of a replaced scene may live on; a replacement asked for outside a frame
  // (still pending) is the one moment a third scene exists.
  if (!director_.hasPendingScene()) {
    const std::size_t live = engine::Node::liveCount();
    if (live != nodes.size() + baseline_)
      return std::to_string(live) + " nodes alive, but the scenes on stage hold " +
             std::to_string(nodes.size()) +
             (baseline_ ? " (and " + std::to_string(baseline_) + " lived outside them at the start)" : "");
  }
  // The pointers are looked up, not followed, so one left behind by a destroyed node can still be
  // tested.
  for (const engine::Node* n : director_.eventDispatcher().listenerNodes())
    if (!nodes.count(n)) return "a touch listener belongs to a node that is not on stage";
  for (const engine::Node* n : director_.scheduler().timerTargets())
    if (!nodes.count(n)) return "a timer belongs to a node that is not on stage";
  if (game_.stateError)
    if (std::string e = game_.stateError(director_); !e.empty()) return e;
  if (game_.states) {
    std::set<std::string> states;
    if (const engine::Scene* s = director_.sceneOnScreen()) game_.states(*s, states);
    // now_ still holds the previous check's names, so a state seen in three checks running counts
    // once, and again only after it has left and come back.
    for (const std::string& name : states)
      if (!now_.count(name)) ++reached_[name];
    now_.swap(states);
  }
  return "";
}

}  // namespace platform
