// Runs scripts and the monkey on a session in fixed frames of 1/60 s, headless or in a window. In a
// window, each frame also handles the window's events (lifecycle moves and closing; the user's own
// touches are ignored so that the run stays what the script says) and is presented.
#pragma once

#include <string>

#include "platform/desktop/script_target.h"

namespace platform {

class Session;
class Window;
class WindowEvents;

class ScriptDriver final : public ScriptTarget {
 public:
  // Nothing is owned; `window` and `events` are null for a headless run.
  ScriptDriver(Session& session, std::string shotsDir, Window* window, WindowEvents* events);

  void touch(engine::TouchPhase phase, int finger, engine::Vec2 grid) override;
  void frames(long long count) override;
  bool shot(const std::string& name, std::string* error) override;
  std::string dump() override;
  std::string memory() override;
  void background() override;
  void foreground() override;
  void print(std::string_view line) override;
  void flush() override;
  bool quitRequested() const override;
  bool outOfMemory() const override;

 private:
  void step();

  Session& session_;
  std::string shotsDir_;
  Window* window_;
  WindowEvents* events_;
  bool windowAway_ = false;  // the window's own background move, not the script's
};

}  // namespace platform
