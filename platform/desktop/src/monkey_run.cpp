// The monkey's loop.
#include "platform/desktop/monkey_run.h"

#include <exception>
#include <string>

#include "platform/desktop/monkey_checks.h"
#include "platform/desktop/script_parser.h"
#include "platform/desktop/script_runner.h"
#include "platform/desktop/script_target.h"

namespace platform {

// Plays an optional preamble, then generated gestures until the wanted game time has passed, then
// the monkey's closing commands. Each command goes through play, which executes it and then runs
// the checks if there are any, so the first fault ends the run. The result is 0 for a run without
// faults, 1 for a fault or an exception, and 2 for a preamble line that does not parse.
bool MonkeyRun::play(const ScriptCommand& c, std::string& why) {
  ++events_;
  if (!runner_.execute(c, &why)) return false;
  const engine::Node* now = scene_();
  if (now != lastScene_ && monkey_.holding()) ++heldAcross_;
  lastScene_ = now;
  if (!checks_) return true;
  why = checks_->check();
  return why.empty();
}

int MonkeyRun::run(double seconds, std::ostream& errors, std::istream* preamble) {
  auto failed = [&](const std::string& why) {
    target_.flush();
    errors << "monkey: failed after " << runner_.framesRun() / 60.0 << " s of game time (gesture "
           << gestures_ << ", event " << events_ << "): " << why << std::endl;
    return 1;
  };
  std::string why;
  try {
    if (preamble) {
      std::string line;
      for (long long number = 1; !target_.quitRequested() && std::getline(*preamble, line); ++number) {
        if (number == 1) ScriptRunner::dropByteOrderMark(line);
        const ScriptParser::Result parsed = ScriptParser::parse(line);
        if (!parsed.ok()) {
          errors << "preamble:" << number << ": " << parsed.error << std::endl;
          return 2;
        }
        if (!parsed.command) continue;
        // Ends only the preamble; the gestures still follow.
        if (parsed.command->kind == ScriptCommand::Kind::Quit) break;
        if (!play(*parsed.command, why))
          return failed("preamble line " + std::to_string(number) + ": " + why);
        target_.flush();
      }
    }
    // The preamble's frames do not use up the time: after 120 of them, 10 seconds gives a total of
    // 720.
    const long long total = runner_.framesRun() + ScriptRunner::framesFor(seconds);
    // Tested between gestures, so one already begun is played out and may run past the total.
    while (runner_.framesRun() < total && !target_.quitRequested()) {
      const engine::Node* scene = scene_();
      if (!scene) return failed("no scene on screen");
      for (const ScriptCommand& c : monkey_.nextGesture(scene))
        if (!play(c, why)) return failed(why);
      ++gestures_;
      // The test for above 0 keeps the remainder from dividing by zero; at 4, drawing follows
      // gestures 4, 8 and so on.
      if (draw_ && drawEvery_ > 0 && gestures_ % drawEvery_ == 0)
        if (std::string e = draw_(); !e.empty()) return failed("drawing the frame: " + e);
      target_.flush();
    }
    for (const ScriptCommand& c : monkey_.finish())
      if (!play(c, why)) return failed(why);
    target_.flush();
  } catch (const std::exception& e) {
    return failed(std::string("the game threw: ") + e.what());
  }
  return 0;
}

}  // namespace platform
