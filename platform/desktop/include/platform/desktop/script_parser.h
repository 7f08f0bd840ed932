// Reads one line of an input script into a command; one table of commands drives it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/script_command.h"

namespace platform {

class ScriptParser {
 public:
  struct Result {
    std::optional<ScriptCommand> command;  // none for a blank or comment-only line
    std::string error;                     // set when the line is malformed
    bool ok() const { return error.empty(); }
  };

  // `#` starts a comment anywhere on the line; a trailing carriage return is ignored.
  static Result parse(std::string_view line);
  // A shot name must be a plain file name of letters, digits, '-', '_' and '.', not starting with
  // '.', so that a script cannot write outside the shots folder.
  static bool isPlainShotName(std::string_view name);
  static constexpr std::size_t kMaxShotName = 200;
};

}  // namespace platform
