// A log sink in front of the platform's that lets each missing asset through once: a child tapping a
// button whose sound or sparkle file is gone ten thousand times gets one line, not ten thousand.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/log.h"

namespace engine {

class MissingOnce final : public LogSink {
 public:
  // `out` is not owned and must outlive this sink.
  explicit MissingOnce(LogSink& out) : out_(out) {}
  void line(std::string_view text) override { out_.line(text); }
  void missing(std::string_view file) override;
  void sceneStarted(std::string_view type) override { out_.sceneStarted(type); }

 private:
  LogSink& out_;
  std::unordered_set<std::string> reported_;  // grows by one name per missing file, never more
};

}  // namespace engine
