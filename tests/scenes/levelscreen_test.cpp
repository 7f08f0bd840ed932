// The character selection: its full-screen ad, the choice into Girl_No, and what is not a target.
#include "scenes/front/levelscreen.h"

#include "app/globals.h"
#include "fixture.h"
#include "scenes/front/home.h"

namespace scenetest {
namespace {

class LevelscreenTest : public SceneTest {
 protected:
  void SetUp() override {
    // The base set-up must run first: it zeroes the globals and builds the harness that start()
    // uses. Since start() then drops the creation lines, the tests see only what follows.
    SceneTest::SetUp();
    start(levelscreen::createScene());
  }
};

struct choice_case {
  const char* image;
  int girl;
  std::size_t select_lines;  // only the first character writes "1 Select"
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const choice_case& c, std::ostream* os) {
  *os << c.image;
}

class CharacterChoiceTest : public LevelscreenTest, public ::testing::WithParamInterface<choice_case> {};

TEST_P(CharacterChoiceTest, ACharacterIsRecordedAndOpensTheActivitySelection) {
  const choice_case& c = GetParam();
  tap_on(c.image);
  harness->frames(1);
  EXPECT_EQ(Girl_No, c.girl);
  // Comparing the whole list also fails the test if a second sound is played.
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_EQ(count("log 1 Select"), c.select_lines);
  EXPECT_EQ(lines("scene "), std::vector<std::string>{"scene viewselected1"});
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterChoiceTest,
                         ::testing::Values(choice_case{"char1.png", 1, 1}, choice_case{"char2.png", 2, 0},
                                           choice_case{"char3.png", 3, 0}),
                         [](const auto& named) { return "Girl" + std::to_string(named.param.girl); });

class NotATargetTest : public LevelscreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotATargetTest, ATapDoesNothing) {
  // A plate's centre may lie under a character, so the tap goes to the first of nine sample
  // points, at 20, 50 and 80 percent of the box each way, that no character's box contains.
  tap_at(free_point(node(GetParam()), {"char1.png", "char2.png", "char3.png"}));
  harness->frames(1);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(Girl_No, 0);
  EXPECT_EQ(running(), "levelscreen");
}

INSTANTIATE_TEST_SUITE_P(Plates, NotATargetTest, ::testing::Values("name1.png", "name2.png", "name3.png"));

TEST_F(LevelscreenTest, ATapOnTheBackgroundAboveTheGirlsDoesNothing) {
  // The point is meant for the 1024x768 screen that SetUp makes.
  harness->tap(512, 760);
  harness->frames(1);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(running(), "levelscreen");
}

TEST_F(LevelscreenTest, WhereTwoCharactersOverlapBothChoicesRunAndTheHigherNumberStays) {
  engine::Node& first = node("char1.png");
  engine::Node& second = node("char2.png");
  // Widen the first girl until her box covers the second girl's centre.
  const float reach = centre(second).x - centre(first).x + 10;
  // The box grows evenly about its centre, so half its width must equal reach. With centres 300
  // apart, reach is 310 and the box 620 wide, ending 10 past the second centre. This relies on
  // char2 standing to the right of char1.
  first.setScaleX(2 * reach / first.contentSize().width);
  // Without a real overlap the tap would reach one character and the checks below would mean
  // nothing, so the test stops here.
  ASSERT_TRUE(first.boundingBox().containsPoint(centre(second)));
  tap_on(second);
  harness->frames(1);
  // Both choices write Girl_No, so a final 2 means the second character's write came last. The two
  // sounds and the single "1 Select" line show that the first one ran as well.
  EXPECT_EQ(Girl_No, 2);
  EXPECT_EQ(lines("sfx "), (std::vector<std::string>{"sfx button1.mp3", "sfx button1.mp3"}));
  EXPECT_EQ(count("log 1 Select"), 1u);
  EXPECT_EQ(lines("scene "), std::vector<std::string>{"scene viewselected1"});  // one replacement wins
}

TEST_F(LevelscreenTest, ANewChoiceReplacesGirlNoAndLeavesTheMakeupAlone) {
  // Two different non-zero values, so that a reset to 0 or a mix-up between the flags would show
  // at the end.
  lips_flag = 3;
  eyebrow_flag = 4;
  tap_on("char2.png");
  harness->frames(1);
  ASSERT_EQ(Girl_No, 2);
  // This replaces the scene in the same harness and doesn't call reset_globals(), so Girl_No and
  // the flags carry over into the second visit.
  start(home::createScene());
  tap_on("Play.png");
  harness->frames(1);
  tap_on("char3.png");
  harness->frames(1);
  EXPECT_EQ(Girl_No, 3);
  EXPECT_EQ(lips_flag, 3);
  EXPECT_EQ(eyebrow_flag, 4);
}

// Derives from SceneTest directly, so that no scene is started at 1024x768 before use_size()
// discards that harness.
class LevelscreenSizeTest : public SceneTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(LevelscreenSizeTest, EveryCharacterLiesOnTheScreen) {
  use_size(GetParam());
  start(levelscreen::createScene());
  expect_on_screen({&node("char1.png"), &node("char2.png"), &node("char3.png")}, GetParam(),
                   "character selection");
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelscreenSizeTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& named) { return size_name(named.param); });

}  // namespace
}  // namespace scenetest
