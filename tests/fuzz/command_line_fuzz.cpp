// Command lines from outside: the bytes are split into arguments at NUL and newline and parsed.
// A run is only ever asked for with values the game can use; a refusal is one line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n')
      args.emplace_back();
    else
      args.back() += c;
  }
  if (args.back().empty()) args.pop_back();  // a final separator ends the last argument
  const platform::CommandLine::Result r = platform::CommandLine::parse(args);
  using Action = platform::CommandLine::Action;
  if (r.action == Action::Error && (r.error.empty() || r.error.find('\n') != std::string::npos))
    __builtin_trap();
  if (r.action != Action::Run) return 0;
  const platform::Options& o = r.options;
  if (o.width < 1 || o.height < 1 || o.width > 16384 || o.height > 16384) __builtin_trap();
  // Seconds of game time the monkey plays must count in frames without overflow.
  if (o.monkeySeconds && !(*o.monkeySeconds > 0 && *o.monkeySeconds * 60 < 9.2e18)) __builtin_trap();
  if (o.headless && o.script.empty() && !o.monkeySeconds) __builtin_trap();
  return 0;
}
