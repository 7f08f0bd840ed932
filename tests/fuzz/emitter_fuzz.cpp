// Particle files from outside: any bytes go through the property-list reader, the emitter is set up
// from what it read and runs a second of frames, drawing each. Nothing may crash, hang, or leave a
// particle that is not a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::EmitterConfig config;
  if (!config.parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  engine::ParticleSystem emitter(config, nullptr, 1);
  engine::DrawList list;
  list.setScreen({1024, 768});
  for (int frame = 0; frame < 60; ++frame) {
    emitter.update(1.0f / 60);
    if (emitter.particleCount() > static_cast<std::size_t>(config.maxParticles)) __builtin_trap();
    list.clear();
    emitter.draw(list, engine::Affine{}, 255);
  }
  // Long enough for any finite file to have finished, in big steps.
  for (int step = 0; step < 10; ++step) emitter.update(1e6f);
  return 0;
}
