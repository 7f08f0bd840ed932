// Carrying out script commands.
#include "platform/desktop/script_runner.h"

#include <cmath>
#include <string>

#include "platform/desktop/script_parser.h"
#include "platform/desktop/script_target.h"

namespace platform {

long long ScriptRunner::framesFor(double seconds) {
  return std::llround(seconds * 60);
}

bool ScriptRunner::execute(const ScriptCommand& cmd, std::string* error) {
  using Kind = ScriptCommand::Kind;
  using engine::TouchPhase;
  switch (cmd.kind) {
    case Kind::Tap:
      target_.touch(TouchPhase::Began, 0, cmd.point);
      target_.touch(TouchPhase::Ended, 0, cmd.point);
      frames_ += 2;
      break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      target_.touch(cmd.kind == Kind::Down   ? TouchPhase::Began
                    : cmd.kind == Kind::Move ? TouchPhase::Moved
                                             : TouchPhase::Ended,
                    cmd.finger, cmd.point);
      ++frames_;
      break;
    case Kind::Wait: {
      const long long n = framesFor(cmd.seconds);
      target_.frames(n);
      frames_ += n;
      break;
    }
    case Kind::Shot:
      return target_.shot(cmd.text, error);
    case Kind::Dump:
      target_.print("dump " + target_.dump());
      break;
    case Kind::Background:
      target_.background();
      break;
    case Kind::Foreground:
      target_.foreground();
      break;
    case Kind::Memory:
      target_.print("memory " + target_.memory());
      break;
    case Kind::Echo:
      target_.print(cmd.text.empty() ? "echo" : "echo " + cmd.text);
      break;
    case Kind::Quit:
      break;
  }
  return true;
}

std::string ScriptRunner::check(std::istream& in) {
  std::string line;
  for (long long number = 1; std::getline(in, line); ++number) {
    const ScriptParser::Result parsed = ScriptParser::parse(line);
    if (!parsed.ok()) return "script:" + std::to_string(number) + ": " + parsed.error;
  }
  return "";
}

int ScriptRunner::run(std::istream& in, std::ostream& errors) {
  std::string line;
  for (long long number = 1; !target_.quitRequested() && std::getline(in, line); ++number) {
    const ScriptParser::Result parsed = ScriptParser::parse(line);
    std::string error = parsed.error;
    if (parsed.ok() && parsed.command) {
      if (parsed.command->kind == ScriptCommand::Kind::Quit) break;
      if (!execute(*parsed.command, &error) && error.empty()) error = "the command failed";
    }
    target_.flush();
    if (!error.empty()) {
      errors << "script:" << number << ": " << error << std::endl;
      return target_.outOfMemory() ? 1 : 2;
    }
  }
  target_.flush();
  return 0;
}

}  // namespace platform
