// What the command line asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct Options {
  std::string assetDir;  // empty: the generated folder next to the binary
  int width = 1024;      // the visible size in pixels
  int height = 768;
  bool fullscreen = false;
  bool headless = false;
  std::string script;          // empty: none; "-": standard input
  std::string shotsDir = ".";  // where `shot` writes
  std::optional<double> monkeySeconds;
  std::string preamble;  // with the monkey: a script played first (empty: none)
  std::uint32_t seed = 1;
  std::string recordFile;  // empty: not recording
  bool verbose = false;    // a windowed game without a script prints its event lines too
};

}  // namespace platform
