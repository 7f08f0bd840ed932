// Recorded input from a live session (any window size, any finger position a window can report,
// any run of idle frames) is written as a script and read back: every touch must replay at the very
// scene point the live run delivered, and every wait must step the very number of frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/grid_mapping.h"
#include "platform/script_parser.h"
#include "platform/script_runner.h"
#include "platform/script_writer.h"

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  template <class T>
  bool take(T& out) {
    if (size < sizeof(T)) return false;
    std::memcpy(&out, data, sizeof(T));
    data += sizeof(T);
    size -= sizeof(T);
    return true;
  }
};

std::string written(std::FILE* f) {
  std::fflush(f);
  std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  if (!text.empty() && std::fread(text.data(), 1, text.size(), f) != text.size()) __builtin_trap();
  std::rewind(f);
  return text;
}

// The last line written, parsed.
platform::ScriptCommand lastCommand(std::FILE* f) {
  std::string text = written(f);
  text.pop_back();  // its newline
  const platform::ScriptParser::Result r = platform::ScriptParser::parse(text.substr(text.rfind('\n') + 1));
  if (!r.ok() || !r.command) __builtin_trap();
  return *r.command;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  std::uint16_t w = 0, h = 0;
  if (!in.take(w) || !in.take(h)) return 0;
  const engine::Size visible(float(w % 16384 + 1), float(h % 16384 + 1));
  const platform::GridMapping grid(visible);
  std::FILE* f = std::tmpfile();
  if (!f) return 0;
  {
    platform::ScriptWriter writer(f, grid);
    std::uint8_t kind = 0;
    while (in.take(kind)) {
      if (kind % 4 == 3) {
        // Idle frames, then whatever comes next writes them as one wait.
        std::uint16_t frames = 0;
        if (!in.take(frames)) break;
        for (int i = 0; i < frames; ++i) writer.frame();
        writer.lifecycle(true);
        std::string text = written(f);
        // The wait, if any, is the line before "background" (taken without its newline).
        text.resize(text.size() - std::strlen("background\n") - 1);
        const auto r = platform::ScriptParser::parse(text.substr(text.rfind('\n') + 1));
        if (frames > 0 && (!r.ok() || !r.command || r.command->kind != platform::ScriptCommand::Kind::Wait ||
                           platform::ScriptRunner::framesFor(r.command->seconds) != frames))
          __builtin_trap();
        std::fseek(f, 0, SEEK_END);
        continue;
      }
      float fx = 0, fy = 0;
      std::uint8_t finger = 0;
      if (!in.take(fx) || !in.take(fy) || !in.take(finger)) break;
      // A finger a window reports: anywhere on it, or dragged off it by up to twice its size.
      if (!std::isfinite(fx) || !std::isfinite(fy)) continue;
      const engine::Vec2 live{std::fmod(fx, 5 * visible.width) - 2 * visible.width,
                              std::fmod(fy, 5 * visible.height) - 2 * visible.height};
      const engine::Vec2 delivered = grid.snap(live);  // what the live run's director is given
      writer.touch(static_cast<engine::TouchPhase>(kind % 3), finger % 10, delivered);
      writer.frame();
      std::fseek(f, 0, SEEK_END);
      const platform::ScriptCommand c = lastCommand(f);
      std::fseek(f, 0, SEEK_END);
      const engine::Vec2 replayed = grid.toScene(c.point);
      if (std::memcmp(&replayed.x, &delivered.x, sizeof(float)) != 0 ||
          std::memcmp(&replayed.y, &delivered.y, sizeof(float)) != 0 || c.finger != finger % 10)
        __builtin_trap();
    }
  }
  std::fclose(f);
  return 0;
}
