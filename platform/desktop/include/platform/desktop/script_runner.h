// Plays an input script against a ScriptTarget, one line at a time, so that a driver on the other
// end of a pipe sees each command's output before it sends the next.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "platform/desktop/script_command.h"

namespace platform {

class ScriptTarget;

class ScriptRunner {
 public:
  // `target` is not owned and must outlive the runner.
  explicit ScriptRunner(ScriptTarget& target) : target_(target) {}

  // Runs every line until the end, `quit` or a closed window: 0. A malformed line, or a command
  // that fails, stops the run with "script:LINE: message" on `errors`: 2.
  int run(std::istream& in, std::ostream& errors);
  // Reads a whole script and checks every line before any runs: the first malformed one as
  // "script:LINE: message", or empty when every line is good. A file is checked this way before the
  // game starts; standard input is not, as a driver on a pipe writes its lines as it goes.
  static std::string check(std::istream& in);
  // No command needs a line anywhere near this long; a longer one is refused, not gathered.
  static constexpr std::size_t kMaxLineBytes = 4096;
  // Scripts (and preambles) read whole are refused past this size: the longest recorded session
  // of a day's play is a few megabytes.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
  // One line of `in` into `line`, read no further than kMaxLineBytes + 1 bytes; false at the end
  // of the input. `tooLong` tells a line that was cut.
  static bool readLine(std::istream& in, std::string& line, bool& tooLong);
  // A script may begin with a UTF-8 byte-order mark (editors write one): it is no part of line 1.
  static void dropByteOrderMark(std::string& firstLine);
  // Carries out one command; false (with `error`) when it fails. Quit is the caller's business.
  bool execute(const ScriptCommand& cmd, std::string* error);
  // Frames stepped so far by the commands run through this runner.
  long long framesRun() const { return frames_; }

  static long long framesFor(double seconds);

 private:
  ScriptTarget& target_;
  long long frames_ = 0;
};

}  // namespace platform
