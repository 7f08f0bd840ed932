// The monkey's loop: the preamble first, checks after every event, frames drawn every so many
// gestures (a draw that fails stops the run), the count of screen changes under a held finger, and
// what a failure says.
#include "platform/desktop/monkey_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/testing/harness.h"
#include "platform/desktop/monkey_checks.h"
#include "platform/desktop/script_runner.h"
#include "platform/desktop/script_target.h"
#include "temp_dir.h"

namespace platform {
namespace {

// Counts what reaches it; frames are only counted.
class CountingTarget final : public ScriptTarget {
 public:
  long long touches = 0, frames_ = 0;
  std::vector<std::string> printed;
  void touch(engine::TouchPhase, int, engine::Vec2) override { ++touches; }
  void frames(long long n) override { frames_ += n; }
  bool shot(const std::string&, std::string*) override { return true; }
  std::string dump() override { return "null"; }
  std::string memory() override { return ""; }
  void background() override {}
  void foreground() override {}
  void print(std::string_view line) override { printed.emplace_back(line); }
  void flush() override {}
  bool quitRequested() const override { return false; }
};

class MonkeyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    scene_->addChild(engine::Sprite::create("button.png"))->setPosition(300, 200);
    other_ = engine::Scene::create();
  }
  testing::TempDir dir_;
  engine::testing::Harness harness_{{1024, 768}, dir_.path()};
  std::unique_ptr<engine::Scene> scene_, other_;
  GridMapping grid_{{1024, 768}};
  CountingTarget target_;
  ScriptRunner runner_{target_};
};

TEST_F(MonkeyRunTest, DrawsEveryNthGestureAndStopsWhenADrawFails) {
  Monkey monkey(3, grid_);
  MonkeyRun run(monkey, runner_, target_, [this] { return scene_.get(); });
  int draws = 0;
  run.drawEvery(4, [&] { return ++draws == 5 ? std::string("no surface") : std::string(); });
  std::ostringstream errors;
  EXPECT_EQ(run.run(600, errors), 1);
  EXPECT_EQ(draws, 5);
  EXPECT_EQ(run.gestures(), 20) << "the fifth draw comes after the twentieth gesture";
  EXPECT_NE(errors.str().find("(gesture 20, event "), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find("drawing the frame: no surface"), std::string::npos) << errors.str();
}

TEST_F(MonkeyRunTest, APreambleRunsFirstAndItsFaultNamesItsLine) {
  // The checks look at the director's stage; the fake target steps none of its frames.
  harness_.run(std::move(scene_));
  harness_.frames(1);
  const MonkeyRun::SceneOnScreen onScreen = [this] { return harness_.director().sceneOnScreen(); };
  Monkey monkey(3, grid_);
  MonkeyChecks checks(harness_.director(), {});
  MonkeyRun run(monkey, runner_, target_, onScreen, &checks);
  std::istringstream preamble("echo first\nwait 1\n");
  std::ostringstream errors;
  ASSERT_EQ(run.run(5, errors, &preamble), 0) << errors.str();
  ASSERT_FALSE(target_.printed.empty());
  EXPECT_EQ(target_.printed.front(), "echo first");
  EXPECT_GE(runner_.framesRun(), 60 + 5 * 60) << "the monkey's seconds come after the preamble's";
  EXPECT_EQ(checks.checks(), run.events());

  auto leak = engine::Node::create();  // a node alive beyond the scenes on stage: the check fails
  std::istringstream again("wait 0.5\n");
  MonkeyRun second(monkey, runner_, target_, onScreen, &checks);
  EXPECT_EQ(second.run(5, errors, &again), 1);
  EXPECT_NE(errors.str().find("preamble line 1: "), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find("nodes alive"), std::string::npos) << errors.str();
}

TEST_F(MonkeyRunTest, CountsScreenChangesWhileAFingerIsHeld) {
  Monkey steady(5, grid_);
  MonkeyRun still(steady, runner_, target_, [this] { return scene_.get(); });
  std::ostringstream errors;
  ASSERT_EQ(still.run(300, errors), 0);
  EXPECT_EQ(still.heldAcrossScenes(), 0);

  // A screen that changes at every event: every event made with the finger held counts.
  Monkey changing(5, grid_);
  bool flip = false;
  MonkeyRun run(changing, runner_, target_, [&] { return (flip = !flip) ? scene_.get() : other_.get(); });
  ASSERT_EQ(run.run(300, errors), 0);
  EXPECT_GT(run.heldAcrossScenes(), 0);
  EXPECT_LT(run.heldAcrossScenes(), run.events());
}

}  // namespace
}  // namespace platform
