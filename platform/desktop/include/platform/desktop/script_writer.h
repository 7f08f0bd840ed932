// Writes the session's input as a script that --script replays to the same result: touches as
// down/move/up in design-grid points, lifecycle changes, and the frames between them as waits.
//
// Replay is exact because both runs are made of the same steps: each touch is followed by one frame
// of 1/60 s, idle frames are 1/60 s each, lifecycle changes take no frame, and every point is one a
// grid point maps to (GridMapping::snap).
#pragma once

#include <cstdio>
#include <string>

#include "engine/touch.h"
#include "platform/grid_mapping.h"
#include "platform/input_writer.h"

namespace platform {

class ScriptWriter final : public InputWriter {
 public:
  // `out` is not owned; every line is flushed as it is written, so a crash keeps what came before.
  ScriptWriter(std::FILE* out, GridMapping grid);

  // A touch, in scene pixels; the frame that follows delivers it and is not written as a wait.
  void touch(engine::TouchPhase phase, int finger, engine::Vec2 scene) override;
  void lifecycle(bool background) override;
  // A frame has been stepped.
  void frame() override;
  // Writes the trailing wait, so that the replay runs as long as the session did.
  void finish();
  // The errno of the first line that could not be written; 0 while every line went out.
  int writeError() const { return error_; }

  // The text of a wait of exactly `frames` frames.
  static std::string waitLine(long long frames);

 private:
  void writePendingWait();
  void write(const std::string& line);

  std::FILE* out_;
  GridMapping grid_;
  long long idle_ = 0;
  bool touchFrame_ = false;  // the next frame delivers the touch just written
  int error_ = 0;
};

}  // namespace platform
