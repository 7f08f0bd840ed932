// Running benchmark programs and reading what they print.
#include "bench_run.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace bench {

// Runs a shell command and sorts what it prints into numeric figures and leftover text. A CSV
// header names the columns for the quoted rows after it, "key value" lines with a numeric value
// become figures, and other lines containing a space are kept as text. Timing figures and the
// success flag are added once the command has ended. firstValue can look up a key in such text,
// and fmt formats a number.
Run run(const std::string& command) {
  Run r;
  const auto start = std::chrono::steady_clock::now();
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return r;
  char line[4096];
  std::vector<std::string> header;
  while (std::fgets(line, sizeof line, p)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (s.rfind("name,", 0) == 0) {  // Google Benchmark's CSV header
      std::stringstream in(s);
      header.clear();
      for (std::string cell; std::getline(in, cell, ',');) header.push_back(cell);
      continue;
    }
    // Cells pair with the header by position and only fully numeric ones are kept; a later row
    // overwrites figures of the same name.
    if (!header.empty() && !s.empty() && s[0] == '"') {
      std::stringstream in(s);
      std::size_t i = 0;
      for (std::string cell; std::getline(in, cell, ',') && i < header.size(); ++i)
        if (char* end = nullptr; !cell.empty() && (std::strtod(cell.c_str(), &end), end && *end == 0))
          r.figures[header[i]] = std::strtod(cell.c_str(), nullptr);
      continue;
    }
    const auto space = s.find(' ');
    if (space == std::string::npos) continue;
    const std::string key = s.substr(0, space), value = s.substr(space + 1);
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // The last test rejects an empty value, where strtod consumes nothing yet already stands at
    // the terminator.
    if (end && *end == 0 && end != value.c_str())
      r.figures[key] = v;
    else
      r.text += s + "\n";
  }
  // Waits for the command to end, so wall_ms covers its whole run. With user_s 1.5, sys_s 0.5 and
  // wall_s 4, cpu_pct is 50.
  const int status = pclose(p);
  // /usr/bin/time's figures, as a share of one core.
  if (r.figures.count("user_s") && r.figures.count("sys_s") && r.figures.count("wall_s") &&
      r.figures["wall_s"] > 0)
    r.figures["cpu_pct"] = 100 * (r.figures["user_s"] + r.figures["sys_s"]) / r.figures["wall_s"];
  r.figures["wall_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

// The space is part of the match, so key "fps" does not match a line starting "fps_max".
std::string firstValue(const std::string& text, const std::string& key) {
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

}  // namespace bench
