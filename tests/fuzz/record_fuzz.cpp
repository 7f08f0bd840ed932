// Recorded input from a live session (any window size, any finger position a window can report,
// any run of idle frames) is written as a script and read back: every touch must replay at the very
// scene point the live run delivered, and every wait must step the very number of frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/desktop/script_parser.h"
#include "platform/desktop/script_runner.h"
#include "platform/desktop/script_writer.h"
#include "platform/grid_mapping.h"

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

// What was written from `from` on (the file's end is where writing goes on).
std::string writtenSince(std::FILE* f, long from) {
  std::fflush(f);
  std::fseek(f, 0, SEEK_END);
  const long end = std::ftell(f);
  std::string text(static_cast<std::size_t>(end - from), '\0');
  std::fseek(f, from, SEEK_SET);
  if (!text.empty() && std::fread(text.data(), 1, text.size(), f) != text.size()) __builtin_trap();
  std::fseek(f, 0, SEEK_END);
  return text;
}

long endOf(std::FILE* f) {
  std::fflush(f);
  std::fseek(f, 0, SEEK_END);
  return std::ftell(f);
}

platform::ScriptCommand parsed(const std::string& line) {
  const platform::ScriptParser::Result r = platform::ScriptParser::parse(line);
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
        const long from = endOf(f);
        writer.lifecycle(true);
        const std::string text = writtenSince(f, from);
        if (frames == 0) {
          if (text != "background\n") __builtin_trap();
        } else {
          const std::size_t cut = text.find('\n');
          const platform::ScriptCommand c = parsed(text.substr(0, cut));
          if (c.kind != platform::ScriptCommand::Kind::Wait ||
              platform::ScriptRunner::framesFor(c.seconds) != frames ||
              text.substr(cut + 1) != "background\n")
            __builtin_trap();
        }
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
      const long from = endOf(f);
      writer.touch(static_cast<engine::TouchPhase>(kind % 3), finger % 10, delivered);
      writer.frame();
      std::string line = writtenSince(f, from);
      line.pop_back();  // its newline
      const platform::ScriptCommand c = parsed(line);
      const engine::Vec2 replayed = grid.toScene(c.point);
      if (std::memcmp(&replayed.x, &delivered.x, sizeof(float)) != 0 ||
          std::memcmp(&replayed.y, &delivered.y, sizeof(float)) != 0 || c.finger != finger % 10)
        __builtin_trap();
    }
  }
  std::fclose(f);
  return 0;
}
