// The desktop build's command line: one table of options drives parsing and the --help text.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/options.h"

namespace platform {

class CommandLine {
 public:
  enum class Action { Run, Help, Version, Error };
  struct Result {
    Action action = Action::Run;
    Options options;
    std::string error;  // one line, for Action::Error
  };

  // `args` excludes the program name. Accepts "--opt VALUE" and "--opt=VALUE".
  static Result parse(const std::vector<std::string>& args);
  // Usage and one line per option.
  static std::string help(const std::string& program);
};

}  // namespace platform
