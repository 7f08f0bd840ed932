// Carrying out script commands.
#include "platform/desktop/script_runner.h"

#include <cmath>
#include <string>

#include "engine/headless/recorder.h"
#include "platform/desktop/script_parser.h"
#include "platform/desktop/script_target.h"

namespace platform {

// Turns parsed commands into calls on the target and counts the game frames they take, 60 to a
// second. A script is read line by line: check only parses it and reports the first bad line,
// while run plays it until a quit, the end or the first error. Both consume the stream, so it must
// be rewound between them.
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
      // Each touch takes one frame, so a tap takes two: one for the press, one for the release.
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
      // Rounding matters for recorded waits: five frames are written as 0.08333333333, which times
      // 60 falls just short of 5 and would be cut to 4.
      const long long n = framesFor(cmd.seconds);
      target_.frames(n);
      frames_ += n;
      break;
    }
    case Kind::Shot:
      // The only command that can make execute return false.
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
      target_.print(cmd.text.empty() ? "echo" : "echo " + engine::headless::printableName(cmd.text));
      break;
    // Nothing to do here: run stops at a quit before it gets this far.
    case Kind::Quit:
      break;
  }
  return true;
}

void ScriptRunner::dropByteOrderMark(std::string& firstLine) {
  // Left in place, these three bytes would become part of the first word and make it an unknown
  // command.
  if (firstLine.rfind("\xef\xbb\xbf", 0) == 0) firstLine.erase(0, 3);
}

bool ScriptRunner::readLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  // The true keeps leading whitespace, newlines included, so that blank lines still count in the
  // line numbers.
  std::istream::sentry ok(in, true);
  if (!ok) return false;
  std::streambuf& buf = *in.rdbuf();
  for (;;) {
    const int c = buf.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline is still returned; the next call then fails at the sentry.
      if (line.empty()) in.setstate(std::ios::failbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    // The newline is tested first, so a line of exactly kMaxLineBytes passes. For a longer one the
    // rest stays unread in the stream, so callers must stop there.
    if (line.size() == kMaxLineBytes) {
      tooLong = true;
      return true;
    }
    line += static_cast<char>(c);
  }
}

namespace {
std::string tooLongLine() {
  return "the line is longer than " + std::to_string(ScriptRunner::kMaxLineBytes) + " bytes";
}
}  // namespace

std::string ScriptRunner::check(std::istream& in) {
  std::string line;
  bool tooLong = false;
  for (long long number = 1; readLine(in, line, tooLong); ++number) {
    if (tooLong) return "script:" + std::to_string(number) + ": " + tooLongLine();
    if (number == 1) dropByteOrderMark(line);
    const ScriptParser::Result parsed = ScriptParser::parse(line);
    if (!parsed.ok()) return "script:" + std::to_string(number) + ": " + parsed.error;
  }
  return "";
}

int ScriptRunner::run(std::istream& in, std::ostream& errors) {
  std::string line;
  bool tooLong = false;
  // A requested quit is tested before reading, so the loop does not wait for another line of
  // input.
  for (long long number = 1; !target_.quitRequested() && readLine(in, line, tooLong); ++number) {
    if (number == 1) dropByteOrderMark(line);
    const ScriptParser::Result parsed = ScriptParser::parse(tooLong ? std::string_view() : line);
    std::string error = tooLong ? tooLongLine() : parsed.error;
    if (parsed.ok() && parsed.command) {
      if (parsed.command->kind == ScriptCommand::Kind::Quit) break;
      // An empty error would let the script go on, so a failure without a message is given one.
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
