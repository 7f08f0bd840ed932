// The table of every real screen in named states: the game's CPU per frame headless (recorded once,
// before the rounds), and each state drawn in a window by the game and, from the frames recorded,
// by a plain SDL program, paired in every round.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench_run.h"

namespace bench {

class ScreenTable {
 public:
  struct Programs {
    std::string mark, window, replay;  // screen_mark, screen_window, screen_replay
  };
  enum class Length { Full, Quick, Smoke };

  ScreenTable(Programs programs, Length length);
  ~ScreenTable();  // removes the recorded frames
  ScreenTable(const ScreenTable&) = delete;
  ScreenTable& operator=(const ScreenTable&) = delete;

  // Lists the states and records their frames headless; false when that failed.
  bool prepare();
  // The window programs of every named state, to be run once a round.
  std::vector<std::string> commands() const;
  // The game in its window in a state that is not in the table (the long sessions), measured as
  // the table's states are.
  std::string windowCommand(const std::string& slug) const;
  // Prints the table from the rounds' runs; false when a run failed or a state was not held.
  bool print(const std::vector<std::map<std::string, Run>>& rounds) const;

 private:
  struct State {
    std::string slug, name;
    std::string game, replay;  // commands
  };

  Programs programs_;
  Length length_;
  std::string dir_;  // the recorded frames
  std::vector<State> states_;
  Run headless_;
};

}  // namespace bench
