// The real game under arbitrary input: the bytes choose a window size, the progress a process may
// have made (lesson locks, sound), the screen to start on, and then a stream of touches of up to
// five fingers (many aimed at what the screen shows), waits and trips to the background. After every
// event the monkey's invariants must hold: one running scene, nothing alive beyond the scenes on
// stage, no listener or timer of a node that is gone, the shared state within its ranges.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/globals.h"
#include "engine/director.h"
#include "engine/testing/harness.h"
#include "platform/desktop/monkey.h"
#include "platform/desktop/monkey_checks.h"
#include "platform/desktop/monkey_game_checks.h"
#include "platform/grid_mapping.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace {

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  bool next(std::uint8_t& out) {
    if (!size) return false;
    out = *data++;
    --size;
    return true;
  }
};

void check(platform::MonkeyChecks& checks) {
  if (!checks.check().empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  std::uint8_t sizeByte = 0, progress = 0, screen = 0;
  if (!in.next(sizeByte) || !in.next(progress) || !in.next(screen)) return 0;
  static const engine::Size kSizes[] = {{1024, 768},  {2048, 1536}, {1280, 720},
                                        {1920, 1080}, {2560, 1600}, {800, 480}};
  const engine::Size visible = kSizes[sizeByte % 6];
  // Each input is a fresh process: the globals start at zero, then the progress it may have made.
  for (const game_global& g : kGameGlobals) *g.value = 0;
  locklesson1 = progress & 1 || progress & 2 || progress & 4;
  locklesson2 = progress & 2 || progress & 4;
  lockfreejam = (progress & 4) != 0;
  Girl_No = (progress >> 3) % 4;

  using Factory = std::unique_ptr<engine::Scene> (*)();
  static const Factory kScreens[] = {home::createScene,          levelscreen::createScene,
                                     viewselected1::createScene, makeup_view::createScene,
                                     dressup_view::createScene,  drumview::createScene};
  engine::testing::Harness harness(visible, LUMARINE_ASSET_DIR);
  game_app app;  // only its lifecycle hooks: the harness runs the first screen itself
  harness.run(kScreens[screen % 6]());
  harness.frames(1);
  platform::MonkeyChecks checks(harness.director(), lumarineMonkeyChecks());
  const platform::GridMapping grid(visible);
  const platform::Monkey aim(1, grid);
  check(checks);

  std::uint8_t op = 0, a = 0, b = 0;
  int events = 0;
  while (in.next(op) && in.next(a) && in.next(b) && ++events < 400) {
    const int finger = (op >> 3) % 5;
    engine::Vec2 at = grid.toScene({a * 1024.0f / 255, b * 768.0f / 255});
    if (op & 0x80) {
      // Aimed: a point of one of the pictures the screen shows.
      const auto targets = aim.targets(harness.director().sceneOnScreen()).pictures;
      if (!targets.empty()) {
        const engine::Rect& r = targets[a % targets.size()].box;
        at = {r.minX() + r.size.width * (b / 255.0f), r.minY() + r.size.height * ((b * 7 % 256) / 255.0f)};
      }
    }
    switch (op % 8) {
      case 0:
      case 1:
        harness.touchAt(engine::TouchPhase::Began, at, finger);
        harness.touchAt(engine::TouchPhase::Ended, at, finger);
        break;
      case 2:
        harness.touchAt(engine::TouchPhase::Began, at, finger);
        break;
      case 3:
        harness.touchAt(engine::TouchPhase::Moved, at, finger);
        break;
      case 4:
        harness.touchAt(engine::TouchPhase::Ended, at, finger);
        break;
      case 5:
        harness.frames(1 + a % 120);
        break;
      case 6:
        harness.frames(60 + a * 4);  // up to 18 s: lesson demonstrations end, timers tick
        break;
      case 7:
        // To the background and back, as the desktop shell sends it.
        app.applicationDidEnterBackground();
        harness.director().cancelAllTouches();
        harness.frames(a % 30);
        app.applicationWillEnterForeground();
        break;
    }
    harness.clearLines();
    check(checks);
  }
  return 0;
}
