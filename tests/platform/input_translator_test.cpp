// SDL events to touches and lifecycle moves: coordinates on ordinary, high-DPI and letterboxed
// windows, one touch per finger, SDL's synthetic events dropped, and the background/foreground rules.
#include "platform/input_translator.h"

#include <gtest/gtest.h>

#include "sdl_events.h"

namespace platform {
namespace {

using engine::TouchPhase;
using Kind = ShellEvent::Kind;
using namespace platform::testing;

// Builds the view a translation is made against. The letterbox is fitted to the output's pixels,
// not to the window's units, so a mouse position has to be scaled from window to output before the
// letterbox can take it to the scene. With the default visible size, a 1280 x 768 output keeps
// scale 1 and leaves a bar of (1280 - 1024) / 2 = 128 pixels on each side.
InputTranslator::View view(int winW, int winH, int outW, int outH, engine::Size visible = {1024, 768}) {
  InputTranslator::View v;
  v.windowWidth = winW;
  v.windowHeight = winH;
  v.outputWidth = outW;
  v.outputHeight = outH;
  v.letterbox = engine::sdl::Letterbox::fit(visible, outW, outH);
  return v;
}

// One press and the scene point it must give. Window y runs down from the top while scene y runs
// up from the bottom, and a mouse position stands for the centre of its pixel, hence the halves in
// the expected values.
struct PointCase {
  const char* what;
  InputTranslator::View v;
  int x, y;  // window units
  engine::Vec2 scene;
};

// ctest names and failure messages show the case, not its bytes.
void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.what;
}

class MousePoints : public ::testing::TestWithParam<PointCase> {};

// Each case gets a fresh translator, so its press is always a first one and must come out as
// Began; a button already held would give nothing.
TEST_P(MousePoints, LandOnTheScenePixelUnderThePointer) {
  InputTranslator t;
  const PointCase c = GetParam();
  const auto e = t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), c.v);
  ASSERT_TRUE(e) << c.what;
  EXPECT_EQ(e->kind, Kind::Touch);
  EXPECT_EQ(e->phase, TouchPhase::Began);
  EXPECT_EQ(e->finger, 0);
  EXPECT_FLOAT_EQ(e->scene.x, c.scene.x) << c.what;
  EXPECT_FLOAT_EQ(e->scene.y, c.scene.y) << c.what;
}

// Half a unit is added before scaling, not after. High-DPI: (100 + 0.5) * 2 = 201 output pixels,
// back to 100.5 in the scene, and 768 - 100.5 = 667.5 for y. Half-size: 256.5 * 2 = 513, and 768 -
// 192.5 * 2 = 383. Wide window: 128.5 - 128 = 0.5, the first scene column beside the bar. A press
// on the bar is neither dropped nor clamped: 0.5 - 128 = -127.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MousePoints,
    ::testing::Values(PointCase{"top-left pixel", view(1024, 768, 1024, 768), 0, 0, {0.5f, 767.5f}},
                      PointCase{"bottom-right pixel", view(1024, 768, 1024, 768), 1023, 767, {1023.5f, 0.5f}},
                      PointCase{"high-DPI", view(1024, 768, 2048, 1536), 100, 100, {100.5f, 667.5f}},
                      PointCase{"wide window", view(1280, 768, 1280, 768), 128, 0, {0.5f, 767.5f}},
                      PointCase{"half-size window", view(512, 384, 512, 384), 256, 192, {513, 383}},
                      PointCase{"on the left bar", view(1280, 768, 1280, 768), 0, 384, {-127.5f, 383.5f}}));

TEST(InputTranslator, MouseIsFingerZeroFromPressToRelease) {
  InputTranslator t;
  const auto v = view(1024, 768, 1024, 768);
  EXPECT_FALSE(t.translate(mouseMotion(10, 10), v)) << "moving without a button is no touch";
  // The right button neither touches nor counts as held: the left press that follows still begins
  // a touch.
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), v));
  ASSERT_EQ(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), v)->phase, TouchPhase::Began);
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), v))
      << "a repeated press is not a new touch";
  const auto moved = t.translate(mouseMotion(20, 30), v);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(moved->scene.x, 20.5f);
  // The release clears the held state, so the motion and the second release after it give nothing.
  EXPECT_EQ(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 20, 30), v)->phase, TouchPhase::Ended);
  EXPECT_FALSE(t.translate(mouseMotion(25, 30), v));
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 20, 30), v));
}

TEST(InputTranslator, SyntheticEventsAreDropped) {
  InputTranslator t;
  const auto v = view(1024, 768, 1024, 768);
  // SDL's mouse made up from a touch...
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), v));
  EXPECT_FALSE(t.translate(mouseMotion(5, 5, SDL_TOUCH_MOUSEID), v));
  // ...and the touch made up from the mouse.
  EXPECT_FALSE(t.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), v));
  // A dropped event must leave no state behind either, or a later real touch would find a finger
  // already down.
  EXPECT_EQ(t.fingersDown(), 0u);
}

// Touch fingers are numbered from 1 because 0 belongs to the mouse. A number is held from down to
// up and is looked up by device and finger together.
TEST(InputTranslator, EachFingerIsATouchOfItsOwn) {
  InputTranslator t;
  const auto v = view(1024, 768, 2048, 1536);
  // Finger positions are fractions of the output and get no half-pixel shift: 0.5 * 2048 = 1024
  // output pixels, 512 in the scene; 0.25 * 1536 = 384, which is 192 from the top, so y is 768 -
  // 192 = 576.
  const auto a = t.translate(finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f), v);
  const auto b = t.translate(finger(SDL_FINGERDOWN, 200, 0, 1), v);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->finger, 1);
  EXPECT_EQ(b->finger, 2);
  EXPECT_FLOAT_EQ(a->scene.x, 512);  // normalised to the output's pixels, then to the scene
  EXPECT_FLOAT_EQ(a->scene.y, 576);
  EXPECT_FLOAT_EQ(b->scene.x, 0);
  EXPECT_FLOAT_EQ(b->scene.y, 0);
  // The same finger on another device is another touch.
  EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f, 8), v)->finger, 3);

  const auto moved = t.translate(finger(SDL_FINGERMOTION, 200, 0.5f, 0.5f), v);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->finger, 2);
  EXPECT_EQ(moved->phase, TouchPhase::Moved);
  // The ending touch still carries its number, which becomes free only for fingers that go down
  // afterwards.
  EXPECT_EQ(t.translate(finger(SDL_FINGERUP, 100, 0.5f, 0.25f), v)->finger, 1);
  EXPECT_FALSE(t.translate(finger(SDL_FINGERUP, 100, 0.5f, 0.25f), v)) << "a finger ends once";
  EXPECT_FALSE(t.translate(finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f), v)) << "never went down";
  // A freed id is reused, so ids stay small.
  EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f), v)->finger, 1);
  // Down at this point: finger 200 as 2, finger 100 of the other device as 3, and finger 300 as 1.
  // The unknown finger 999 added nothing.
  EXPECT_EQ(t.fingersDown(), 3u);
}

// Feeds the events in order to one translator and keeps only those that gave something, so the
// list shows changes of state rather than one entry per event. The translator's state carries over
// to the next call.
std::vector<Kind> lifecycle(InputTranslator& t, const std::vector<SDL_Event>& events) {
  std::vector<Kind> out;
  for (const SDL_Event& e : events)
    if (auto s = t.translate(e, view(1024, 768, 1024, 768))) out.push_back(s->kind);
  return out;
}

// All the lists below run through the same translator, so each starts from the state the one
// before left. Background is reported when the first reason to be away appears, Foreground when
// the last one is gone.
TEST(InputTranslator, AwayWhileAnyReasonHolds) {
  InputTranslator t;
  EXPECT_EQ(lifecycle(t, {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}),
            (std::vector<Kind>{Kind::Background, Kind::Foreground}));
  // Being hidden is enough by itself, with no minimising or loss of focus.
  EXPECT_EQ(lifecycle(t, {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)}),
            (std::vector<Kind>{Kind::Background, Kind::Foreground}));
  // Another window taking focus leaves the game on show: no move at all.
  EXPECT_EQ(
      lifecycle(t, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}),
      std::vector<Kind>{});
  // Focus lost beforehand must not be kept as a reason to be away, or the restore would not bring
  // the game back.
  EXPECT_EQ(lifecycle(t, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                          windowEvent(SDL_WINDOWEVENT_RESTORED)}),
            (std::vector<Kind>{Kind::Background, Kind::Foreground}))
      << "a window restored without focus is back";
  // The system announces each move twice, before and after; each pair must give a single move.
  EXPECT_EQ(lifecycle(t, {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERBACKGROUND),
                          plain(SDL_APP_WILLENTERFOREGROUND), plain(SDL_APP_DIDENTERFOREGROUND)}),
            (std::vector<Kind>{Kind::Background, Kind::Foreground}));
  // Brought back on screen without focus (no window manager gives it back): back all the same.
  EXPECT_EQ(lifecycle(t, {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_RESTORED),
                          windowEvent(SDL_WINDOWEVENT_SHOWN)}),
            (std::vector<Kind>{Kind::Background, Kind::Foreground}));
  // Hidden and minimised: both must be undone.
  EXPECT_EQ(lifecycle(t, {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                          windowEvent(SDL_WINDOWEVENT_RESTORED)}),
            (std::vector<Kind>{Kind::Background}));
  // The list above ended still hidden, so this one event completes the return. It also puts the
  // translator in the foreground, which the next check relies on.
  EXPECT_EQ(lifecycle(t, {windowEvent(SDL_WINDOWEVENT_SHOWN)}), (std::vector<Kind>{Kind::Foreground}));
  EXPECT_EQ(lifecycle(t, {windowEvent(SDL_WINDOWEVENT_SHOWN), windowEvent(SDL_WINDOWEVENT_RESTORED),
                          windowEvent(SDL_WINDOWEVENT_MOVED)}),
            std::vector<Kind>{})
      << "nothing to undo";
}

// Going to the background drops the held mouse button and the fingers without an Ended for each:
// the one event returned is Background. Releases that arrive later therefore match nothing and are
// dropped.
TEST(InputTranslator, TouchesInProgressAreForgottenInTheBackground) {
  InputTranslator t;
  const auto v = view(1024, 768, 1024, 768);
  ASSERT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), v));
  ASSERT_TRUE(t.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), v));
  EXPECT_EQ(t.translate(windowEvent(SDL_WINDOWEVENT_MINIMIZED), v)->kind, Kind::Background);
  EXPECT_EQ(t.fingersDown(), 0u);
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 5, 5), v)) << "the engine cancelled it";
  EXPECT_FALSE(t.translate(finger(SDL_FINGERUP, 1, 0.5f, 0.5f), v));
}

// Closing the window, SDL's own quit and the system ending the app all give Quit. It is not
// reported just once: the same translator answers each of the three.
TEST(InputTranslator, ClosingQuits) {
  InputTranslator t;
  const auto v = view(1024, 768, 1024, 768);
  EXPECT_EQ(t.translate(windowEvent(SDL_WINDOWEVENT_CLOSE), v)->kind, Kind::Quit);
  EXPECT_EQ(t.translate(plain(SDL_QUIT), v)->kind, Kind::Quit);
  EXPECT_EQ(t.translate(plain(SDL_APP_TERMINATING), v)->kind, Kind::Quit);
  EXPECT_FALSE(t.translate(plain(SDL_KEYDOWN), v));
}

}  // namespace
}  // namespace platform
