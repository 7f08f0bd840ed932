// Input scripts from outside: any bytes are run as a script against a target that only checks what
// reaches it. Whatever a line says, a touch lands on a finite point at every window size the command
// line allows, a wait is a bounded whole number of frames, and a shot name stays in its folder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/desktop/script_parser.h"
#include "platform/desktop/script_runner.h"
#include "platform/desktop/script_target.h"
#include "platform/grid_mapping.h"

namespace {

class CheckingTarget final : public platform::ScriptTarget {
 public:
  void touch(engine::TouchPhase, int finger, engine::Vec2 grid) override {
    if (finger < 0) __builtin_trap();
    for (const engine::Size size : {engine::Size{1, 1}, engine::Size{16384, 16384}}) {
      const engine::Vec2 p = platform::GridMapping(size).toScene(grid);
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
  }
  void frames(long long count) override {
    // Ten million seconds of game time at most.
    if (count < 0 || count > 600'000'000) __builtin_trap();
  }
  bool shot(const std::string& name, std::string*) override {
    if (!platform::ScriptParser::isPlainShotName(name)) __builtin_trap();
    return true;
  }
  std::string dump() override { return "null"; }
  std::string memory() override { return ""; }
  void background() override {}
  void foreground() override {}
  void print(std::string_view) override {}
  void flush() override {}
  bool quitRequested() const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream errors;
  CheckingTarget target;
  platform::ScriptRunner runner(target);
  const int code = runner.run(in, errors);
  const std::string e = errors.str();
  // A refused script says where, on one line.
  if (code != 0 && (code != 2 || e.rfind("script:", 0) != 0 || e.find('\n') != e.size() - 1))
    __builtin_trap();
  if (code == 0 && !e.empty()) __builtin_trap();
  return 0;
}
