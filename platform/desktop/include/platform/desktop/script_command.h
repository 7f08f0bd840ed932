// One command of the input-script language.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace platform {

struct ScriptCommand {
  enum class Kind { Tap, Down, Move, Up, Wait, Shot, Dump, Background, Foreground, Echo, Memory, Quit };
  Kind kind = Kind::Quit;
  engine::Vec2 point;  // design-grid point (1024 x 768, y up) of tap/down/move/up
  int finger = 0;      // down/move/up
  double seconds = 0;  // wait
  std::string text;    // shot: the picture's name; echo: the text

  bool operator==(const ScriptCommand&) const = default;
};

}  // namespace platform
