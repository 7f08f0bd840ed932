// Writing the recorded session.
#include "platform/desktop/script_writer.h"

#include <cassert>
#include <cerrno>
#include <cstdio>

namespace platform {

namespace {
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // nine digits round-trip a float
  return buf;
}
}  // namespace

ScriptWriter::ScriptWriter(std::FILE* out, GridMapping grid) : out_(out), grid_(grid) {
  const engine::Size v = grid_.visible();
  write("# input recorded by the game; replay with --script at --size " +
        std::to_string(static_cast<int>(v.width)) + "x" + std::to_string(static_cast<int>(v.height)));
}

std::string ScriptWriter::waitLine(long long frames) {
  char buf[48];
  // Ten significant digits keep round(seconds * 60) equal to the frame count far past any session.
  std::snprintf(buf, sizeof buf, "wait %.10g", static_cast<double>(frames) / 60.0);
  return buf;
}

void ScriptWriter::write(const std::string& line) {
  if (std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF || std::fflush(out_) != 0)
    if (!error_) error_ = errno ? errno : EIO;
}

void ScriptWriter::writePendingWait() {
  if (idle_ > 0) write(waitLine(idle_));
  idle_ = 0;
}

void ScriptWriter::touch(engine::TouchPhase phase, int finger, engine::Vec2 scene) {
  // Cancelling is the engine's own doing, never an input.
  assert(phase != engine::TouchPhase::Cancelled);
  static constexpr const char* kWords[] = {"down", "move", "up"};
  writePendingWait();
  const engine::Vec2 g = grid_.toGrid(scene);
  // Appended piece by piece: g++ 12 warns wrongly (-Wrestrict) about a chain of string + string.
  std::string line = kWords[static_cast<int>(phase)];
  for (const std::string& part :
       {number(g.x), number(g.y), finger != 0 ? std::to_string(finger) : std::string()})
    if (!part.empty()) line.append(" ").append(part);
  write(line);
  touchFrame_ = true;
}

void ScriptWriter::lifecycle(bool background) {
  writePendingWait();
  write(background ? "background" : "foreground");
}

void ScriptWriter::frame() {
  if (touchFrame_)
    touchFrame_ = false;
  else
    ++idle_;
}

void ScriptWriter::finish() {
  writePendingWait();
}

}  // namespace platform
