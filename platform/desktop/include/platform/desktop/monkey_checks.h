// What a monkey run checks after every event it plays, and the states it has reached. The engine's
// part holds for any game: one running scene, nothing alive beyond the scenes on stage, no listener
// or timer of a node that is gone. The game adds its own (the shared state within its ranges, and
// names for the states a screen can be in: lesson modes, the try-again screen).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace platform {

struct GameChecks {
  // Empty while the game's shared state is within its ranges, else what is out of range. Given the
  // director the monkey plays on, whose state (the volumes) is checked with the game's.
  std::function<std::string(engine::Director& director)> stateError;
  // Adds to `reached` the names of the states the scene on screen is in.
  std::function<void(const engine::Node& scene, std::set<std::string>& reached)> states;
};

class MonkeyChecks {
 public:
  // `director` is not owned and must outlive this. Call once the first scene runs: nodes alive then
  // outside every scene (the game's own, if any) are the baseline that must never grow.
  MonkeyChecks(engine::Director& director, GameChecks game);

  // Empty when every invariant holds, else the first that broke. Counts the states entered.
  std::string check();
  // Each state named so far, and how many times it was entered (it was not there at the check
  // before).
  const std::map<std::string, long long>& reached() const { return reached_; }
  long long checks() const { return checks_; }

 private:
  engine::Director& director_;
  GameChecks game_;
  std::size_t baseline_ = 0;  // live nodes outside the scenes on stage at the start
  std::map<std::string, long long> reached_;
  std::set<std::string> now_;  // the states at the last check
  long long checks_ = 0;
};

}  // namespace platform
