// Running a benchmark program as a whole process and reading the figures it prints.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "stats.h"

namespace bench {

using Figures = std::map<std::string, double>;

struct Run {
  Figures figures;   // "key value" lines, and the columns of a benchmark's CSV row
  std::string text;  // the other values ("renderer ...")
  bool ok = false;
};

// Runs a shell command, reading what it prints; its wall time is the figure "wall_ms".
Run run(const std::string& command);
std::string fmt(const char* f, double v);
// The value of the first "key value" line of `text` for `key`, or "".
std::string firstValue(const std::string& text, const std::string& key);

}  // namespace bench
