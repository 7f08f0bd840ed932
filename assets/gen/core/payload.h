// What a recipe hands back before encoding: pixels, samples or finished text.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace assets {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Mono or interleaved stereo samples in [-1, 1].
struct Sound {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;
  double seconds() const { return samples.empty() ? 0 : double(samples.size()) / channels / rate; }
};

// A particle file or any other text asset, already in its final bytes.
struct Text {
  std::string bytes;
};

using Payload = std::variant<Surface, Sound, Text>;

struct Recipe {
  std::string name;
  std::function<Payload()> make;
  int scale = 1;  // pixels per grid point: 2 for a picture's twin in the 2x/ folder
};

}  // namespace assets
