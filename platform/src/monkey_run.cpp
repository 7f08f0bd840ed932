// The monkey's loop.
#include "platform/monkey_run.h"

#include <exception>
#include <string>

#include "platform/script_runner.h"
#include "platform/script_target.h"

namespace platform {

int MonkeyRun::run(double seconds, std::ostream& errors) {
  const long long total = ScriptRunner::framesFor(seconds);
  auto failed = [&](const std::string& why) {
    errors << "monkey: failed after " << runner_.framesRun() / 60.0 << " s of game time (gesture " << gestures_
           << "): " << why << std::endl;
    return 1;
  };
  try {
    // Time and quit are checked only between gestures, so a run can pass `total` by the rest of
    // its last gesture.
    while (runner_.framesRun() < total && !target_.quitRequested()) {
      // Asked anew each time, since the previous gesture may have changed the screen.
      const engine::Node* scene = scene_();
      if (!scene) return failed("no scene on screen");
      for (const ScriptCommand& c : monkey_.nextGesture(scene)) {
        std::string error;
        if (!runner_.execute(c, &error)) return failed(error);
      }
      // Counted after its last command: a failure message gives the number of gestures completed
      // before the failing one.
      ++gestures_;
      target_.flush();
    }
  } catch (const std::exception& e) {
    target_.flush();
    return failed(std::string("the game threw: ") + e.what());
  }
  return 0;
}

}  // namespace platform
