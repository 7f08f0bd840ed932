// The game's own invariants for monkey runs.
#include "platform/desktop/monkey_game_checks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/node.h"
#include "scenes/drum/drumview.h"
#include "scenes/makeup/makeup_view.h"

namespace {

// `passed`: the locks as the last check saw them (one run's own memory).
std::string globalsOutOfRange(std::array<std::int32_t, 3>& passed, engine::Director& director) {
  for (const game_global& g : kGameGlobals)
    if (*g.value < g.lo || *g.value > g.hi)
      return std::string(g.name) + " is " + std::to_string(*g.value) + ", outside " + std::to_string(g.lo) +
             ".." + std::to_string(g.hi);
  // Progress only opens in order: a later entry open while an earlier one is locked is no state the
  // lessons can reach.
  if ((locklesson2 && !locklesson1) || (lockfreejam && !locklesson2))
    return "lesson locks out of order: " + std::to_string(locklesson1) + " " + std::to_string(locklesson2) +
           " " + std::to_string(lockfreejam);
  // Nothing is lost: a lesson once passed stays open for the rest of the process...
  const std::int32_t now[3] = {locklesson1, locklesson2, lockfreejam};
  for (int i = 0; i < 3; ++i) {
    if (now[i] < passed[static_cast<std::size_t>(i)])
      return "lesson " + std::to_string(i + 1) + " was passed, and is locked again";
    passed[static_cast<std::size_t>(i)] = now[i];
  }
  // ...and the sound switch's state and the two volumes go together, across scenes and trips to the
  // background: muted is both at 0, sound on both at 1.
  const float music = director.audio().backgroundMusicVolume(), effects = director.audio().effectsVolume();
  const float want = MUSIC == 1 ? 0.0f : 1.0f;
  if (music != want || effects != want)
    return "MUSIC is " + std::to_string(MUSIC) + " but the volumes are " + std::to_string(music) + " and " +
           std::to_string(effects);
  return "";
}

// The sound switched off, the lessons passed so far in the process, the makeup studio's tool panel,
// and the drum stage's modes as its touch handler sees them, its pop-out menu, the try-again screen
// and a pass on its way out.
void gameStates(const engine::Node& scene, std::set<std::string>& out) {
  if (MUSIC == 1) out.insert("sound-off");
  if (locklesson1) out.insert("passed:lesson1");
  if (locklesson2) out.insert("passed:lesson2");
  if (lockfreejam) out.insert("passed:lesson3");
  const engine::Node* layer = scene.children().empty() ? nullptr : scene.children().front().get();
  if (const auto* m = dynamic_cast<const makeup_view*>(layer); m && m->setting_open)
    out.insert("makeup:panel-open");
  const auto* d = dynamic_cast<const drumview*>(layer);
  if (!d) return;
  if (d->popout.open) out.insert("drum:popout-open");
  const struct {
    const char* name;
    const drumview::lesson_clock& clock;
  } lessons[] = {{"lesson1", d->lesson1}, {"lesson2", d->lesson2}, {"lesson3", d->lesson3}};
  bool any = d->freejam_active == 1;
  for (const auto& l : lessons) {
    if (l.clock.active != 1) continue;
    any = true;
    out.insert(std::string(l.name) + (l.clock.ready ? ":checking" : ":demonstrating"));
  }
  if (d->freejam_active == 1) out.insert("freejam");
  if (!any) out.insert("drum:menu");
  if (d->tryagain_menu) out.insert("try-again");
  if (d->passed) out.insert("pass");
}

}  // namespace

platform::GameChecks lumarineMonkeyChecks() {
  platform::GameChecks c;
  auto passed = std::make_shared<std::array<std::int32_t, 3>>();
  c.stateError = [passed](engine::Director& director) { return globalsOutOfRange(*passed, director); };
  c.states = gameStates;
  return c;
}
