// Shared pieces of the drum stage's tests: the stage started fresh, taps on its members by frame,
// the lessons opened and brought to their judging, and what the stage shows as grid values.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/menu.h"
#include "fixture.h"
#include "scenes/drum/drumview.h"

namespace scenetest {

// A lesson's wrong performance: the hits, the last of them wrong, and the sounds that last hit plays.
struct wrong_case {
  const char* hits;
  std::vector<std::string> last_sounds;
};
inline void PrintTo(const wrong_case& c, std::ostream* os) {
  *os << c.hits;
}

class DrumTest : public SceneTest {
 protected:
  // One second of frames: the timers tick every 60th frame after the one they were scheduled in.
  static constexpr int kSecond = 60;

  void SetUp() override {
    SceneTest::SetUp();
    start_drum();
  }
  // A new stage at the current size, the lines of its creation dropped.
  void start_drum() { start(drumview::createScene()); }
  drumview& drum() const { return layer_as<drumview>(); }

  // A finger down on a node's centre (this frame dispatches it) and, with tap, up one frame later.
  void down_on(const engine::Node* n) { harness->touchAt(engine::TouchPhase::Began, centre(*n)); }
  void up_on(const engine::Node* n) { harness->touchAt(engine::TouchPhase::Ended, centre(*n)); }
  void tap(const engine::Node* n) {
    ASSERT_NE(n, nullptr);
    tap_at(centre(*n));
  }
  engine::Sprite* pad(char letter) const {
    drumview& d = drum();
    switch (letter) {
      case 'f':
        return d.pad_f;
      case 'g':
        return d.pad_g;
      case 'd':
        return d.pad_d;
      case 's':
        return d.pad_s;
      case 'x':
        return d.pad_x;
      default:
        return d.pad_z;
    }
  }
  // Taps each pad of `letters` in turn.
  void play(const std::string& letters) {
    for (char c : letters) tap(pad(c));
  }

  // Taps lesson n's entry (4: free jam) and lets the menu leave and the demonstration run until
  // the judging has just opened (the tick after the last beat), with the lines dropped.
  void open_lesson(int n) {
    drumview& d = drum();
    engine::Sprite* const entries[] = {d.lesson1_btn, d.lesson2_btn, d.lesson3_btn, d.freejam_btn};
    tap(entries[n - 1]);
    // The entry's frame and the one after it count one frame of the first second.
    constexpr int kBeats[] = {4, 8, 10, 0};
    harness->frames((kBeats[n - 1] + 1) * kSecond - 1);
    harness->clearLines();
  }

  // A node's position as a grid point of the current size.
  engine::Vec2 grid_of(const engine::Node* n) const {
    const engine::Size s = harness->visibleSize();
    return {n->position().x / (s.width / 1024), n->position().y / (s.height / 768)};
  }
  // True where a node sits at this grid point, to a hundredth of a grid unit (or, for the parked
  // places, to float precision).
  bool at_grid(const engine::Node* n, float x, float y) const {
    const engine::Vec2 g = grid_of(n);
    const float tolerance = std::max(0.01f, std::abs(x) * 1e-6f);
    return std::abs(g.x - x) <= tolerance && std::abs(g.y - y) <= 0.01f;
  }
  static bool parked(const engine::Node* n) { return n->position().x > 100000.0f; }

  float button_scale() const {
    const engine::Size s = harness->visibleSize();
    return (s.width / 1024 + s.height / 768) / 2;
  }
  // Plays lesson n's wrong case: no try-again screen before its last hit, then the screen with the
  // try-again item at grid scale and the case's sounds for that hit.
  void expect_try_again_on_last_hit(int n, const wrong_case& c) {
    drumview& d = drum();
    open_lesson(n);
    const std::string hits = c.hits;
    play(hits.substr(0, hits.size() - 1));
    ASSERT_FALSE(try_again_up()) << "too early";
    harness->clearLines();
    play(hits.substr(hits.size() - 1));
    ASSERT_TRUE(try_again_up());
    EXPECT_EQ(sounds(), c.last_sounds);
    EXPECT_EQ(d.tryagain_item->scaleX(), harness->visibleSize().width / 1024);
    EXPECT_EQ(d.tryagain_item->scaleY(), harness->visibleSize().height / 768);
  }

  // The sounds played since the lines were last dropped.
  std::vector<std::string> sounds() const { return lines("sfx "); }
  bool try_again_up() const { return drum().tryagain_menu != nullptr; }
};

}  // namespace scenetest
