// The engine's log: printf-style lines, and the events a run reports (missing assets, new scenes).
#pragma once

#include <string_view>

namespace engine {

// Platform interface: where log lines and run events go.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void line(std::string_view text) = 0;
  // An asset could not be loaded (reported once per name).
  virtual void missing(std::string_view file) = 0;
  // A new scene started running; `type` is the type name of its first child (the game's layer).
  virtual void sceneStarted(std::string_view type) = 0;
};

// Writes one formatted line to the current director's log sink (dropped when there is none).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
