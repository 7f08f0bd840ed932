// Reads a screenshot back: its size and how varied its pixels are, to tell a drawn screen from a
// blank one.
#pragma once

#include <string>

namespace platform::testing {

struct PngFacts {
  bool read = false;
  int width = 0, height = 0;
  int colours = 0;         // distinct colours among the sampled pixels
  double commonShare = 0;  // the share of sampled pixels in the most common colour
};

// Samples every `step`-th pixel in both directions.
PngFacts inspectPng(const std::string& path, int step = 4);

}  // namespace platform::testing
