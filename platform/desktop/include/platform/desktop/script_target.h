// What a script (or the monkey) drives: the running game, stepped in fixed frames of 1/60 s.
#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/touch.h"
#include "platform/input_writer.h"

namespace platform {

class ScriptTarget {
 public:
  static constexpr float kFrame = kFixedFrame;

  virtual ~ScriptTarget() = default;
  // One touch phase of `finger` at a design-grid point, then one frame so that it is delivered.
  virtual void touch(engine::TouchPhase phase, int finger, engine::Vec2 grid) = 0;
  virtual void frames(long long count) = 0;
  // Writes NAME.png of the current frame into the shots folder; false with `error` set on failure.
  virtual bool shot(const std::string& name, std::string* error) = 0;
  // The scene on screen as one line of JSON.
  virtual std::string dump() = 0;
  // What the process holds now (see MemoryReport::line).
  virtual std::string memory() = 0;
  virtual void background() = 0;
  virtual void foreground() = 0;
  // One line of the run's output, and pushing what was printed out to whoever reads it.
  virtual void print(std::string_view line) = 0;
  virtual void flush() = 0;
  // The user closed the window: the script stops here.
  virtual bool quitRequested() const = 0;
  // A command failed for want of memory, not for what the script asked: the run fails (exit 1).
  virtual bool outOfMemory() const { return false; }
};

}  // namespace platform
