// Shared pieces of the scene tests: a headless harness over the generated assets, the game's
// globals back at their process-start values, and taps on the nodes a screen shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_navigation.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"

namespace engine {
// ctest names and failure messages show a screen size as "1024x768", not as bytes. (Here, beside the
// tests, so that gtest finds it by the argument's namespace.)
inline void PrintTo(Size s, std::ostream* os) {
  *os << static_cast<int>(s.width) << "x" << static_cast<int>(s.height);
}
}  // namespace engine

namespace scenetest {

// A screen's createScene().
using factory = std::unique_ptr<engine::Scene> (*)();

// The sizes the game is for: tablets at 4:3 and 16:10, phones at 16:9 and 5:3.
inline constexpr engine::Size kScreenSizes[] = {{1024, 768},  {2048, 1536}, {1280, 720},
                                                {1920, 1080}, {2560, 1600}, {800, 480}};
// For gtest case names: "1024x768".
std::string size_name(engine::Size s);

// Fails the test for every target whose box (in scene coordinates) is empty or not wholly inside
// the visible screen; `what` names the screen and state in the message.
void expect_on_screen(const std::vector<const engine::Node*>& targets, engine::Size visible,
                      const std::string& what);

// Every global back to 0, as at process start (the game itself never resets them).
void reset_globals();

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    use_size({1024, 768});
  }
  void TearDown() override { harness.reset(); }

 public:
  // A fresh harness (and director) of this visible size, drawing into `renderer` (not owned) if given.
  void use_size(engine::Size visible, engine::Renderer* renderer = nullptr);
  // Runs the scene (first scene, or a replacement) and drops what its creation printed.
  void start(std::unique_ptr<engine::Scene> scene, bool keep_lines = false);

  // The running scene's layer (the game's screen), and its type name.
  engine::Node* layer() const;
  std::string running() const;
  template <class T>
  T& layer_as() const {
    T* typed = dynamic_cast<T*>(layer());
    EXPECT_NE(typed, nullptr);
    return *typed;
  }

  // The first node of the running scene showing `image`; fails the test when there is none.
  engine::Node& node(const std::string& image) const;
  // Where a centred node's centre is on the screen, in scene pixels.
  static engine::Vec2 centre(const engine::Node& n) { return n.convertToWorldSpace({0, 0}); }

  // A point of `target`'s box (a child of the layer) that none of the `others`' boxes contains,
  // so that a tap there reaches only the target; fails the test when the others cover it all.
  engine::Vec2 free_point(const engine::Node& target, const std::vector<std::string>& others) const;

  // A finger down and up (one frame each) at a scene point, or on a node's centre.
  void tap_at(engine::Vec2 scene_point);
  void tap_on(const engine::Node& n) { tap_at(centre(n)); }
  void tap_on(const std::string& image) { tap_on(node(image)); }

  // Printed lines with this prefix, and all lines without the "missing" ones.
  std::vector<std::string> lines(const std::string& prefix) const {
    return harness->linesStartingWith(prefix);
  }
  std::vector<std::string> events() const;
  // How many lines equal `line` exactly.
  std::size_t count(const std::string& line) const;

  engine::AudioEngine& audio() const { return harness->director().audio(); }

  game_navigation navigation;  // where the screens go, as the app answers
  std::unique_ptr<engine::testing::Harness> harness;
};

}  // namespace scenetest
