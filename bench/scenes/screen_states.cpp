// The named states of the game's screens, and the long sessions paired with short ones.
#include "screen_states.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/globals.h"
#include "engine/particle_system.h"
#include "engine/scroll_view.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace screens {

namespace {

// A design-grid point (1024 x 768) in the rig's scene pixels.
engine::Vec2 grid(ScreenRig& rig, float x, float y) {
  const engine::Size s = rig.director().visibleSize();
  return {s.width / 1024 * x, s.height / 768 * y};
}

int countNodes(const engine::Node& n, const std::function<bool(const engine::Node&)>& pred) {
  int c = pred(n) ? 1 : 0;
  for (const auto& child : n.children()) c += countNodes(*child, pred);
  return c;
}

int emitters(ScreenRig& rig) {
  return countNodes(*rig.director().runningScene(), [](const engine::Node& n) {
    return dynamic_cast<const engine::ParticleSystem*>(&n) != nullptr;
  });
}

template <class T>
std::string onScreen(ScreenRig& rig) {
  engine::Scene* s = rig.director().runningScene();
  const bool ok = s && !s->children().empty() && dynamic_cast<T*>(s->children().front().get());
  return ok ? "" : "another screen is running";
}

constexpr engine::MenuItemImage* makeup_view::*kCategoryItems[] = {
    &makeup_view::eyebrow_item,  &makeup_view::eyeshadow_item, &makeup_view::iball_item,
    &makeup_view::eyeliner_item, &makeup_view::makara_item,    &makeup_view::lips_item,
    &makeup_view::hair_item,     &makeup_view::earing_item,    &makeup_view::blusher_item};

// The dress-up wardrobe buttons' grid points: dress, drum, shoes, bracelet, hairstyle.
constexpr engine::Vec2 kWardrobeButtons[] = {{75, 272}, {75, 148}, {68, 624}, {68, 404}, {68, 516}};

// The child's finger on the panel's nine buttons in turn, ten taps a second.
bool tapCategories(ScreenRig& rig, long i) {
  if (i % 6 == 0) {
    makeup_view& m = rig.layer<makeup_view>();
    rig.tap(*(m.*kCategoryItems[i / 6 % 9]));
  }
  return true;
}

// Opens the tool panel and waits until its buttons have grown.
void openPanel(ScreenRig& rig) {
  rig.tap(*rig.layer<makeup_view>().setting_btn);
  rig.advance(1.0f);
}

// The toggle tapped once a second: every frame is part of one full turn of the panel's spin.
bool spinPanel(ScreenRig& rig, long i) {
  if (i % 60 == 0) rig.tap(*rig.layer<makeup_view>().setting_btn);
  return true;
}

// The lesson menu in, then lesson 1 picked; `seconds` later.
void startLesson1(ScreenRig& rig, float seconds) {
  rig.advance(1.0f);
  rig.tap(*rig.layer<drumview>().lesson1_btn);
  rig.advance(seconds);
}

// Lesson 1's demonstration over and over: replay every four seconds, just after the fourth pulse
// and before the tick that would open the judging (prepared 4.5 s after the entry was tapped).
void demonstrationPrepared(ScreenRig& rig) {
  startLesson1(rig, 4.5f);
}
bool replayEveryFourSeconds(ScreenRig& rig, long i) {
  if (i % 240 == 0) rig.tap(*rig.layer<drumview>().replay_btn);
  return true;
}
std::string demonstrating(ScreenRig& rig) {
  if (std::string e = onScreen<drumview>(rig); !e.empty()) return e;
  const drumview& d = rig.layer<drumview>();
  return d.lesson1.active == 1 && d.lesson1.ready == 0 ? "" : "lesson 1 is not demonstrating";
}

std::unique_ptr<engine::Scene> makeDrum() {
  return drumview::createScene();
}
std::unique_ptr<engine::Scene> makeMakeup() {
  return makeup_view::createScene();
}

// Taps per category (in the panel's order) after which the studio shows the same looks as after
// ten taps in turn (2 for the eyebrows, 1 for every other): each count is the ten-tap count plus a
// whole number of its category's cycle (4, 5, 10, 5, 6, 12, 8, 10, 10 variants), 1,000 in all, so
// that the long session's frames are the short one's and only the finished emitters differ.
constexpr int kTenTaps[9] = {2, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr int kThousandTaps[9] = {2 + 4 * 28, 1 + 5 * 22, 1 + 10 * 11, 1 + 5 * 22, 1 + 6 * 18,
                                  1 + 12 * 9, 1 + 8 * 14, 1 + 10 * 11, 1 + 10 * 11};
static_assert(kThousandTaps[0] + kThousandTaps[1] + kThousandTaps[2] + kThousandTaps[3] + kThousandTaps[4] +
                      kThousandTaps[5] + kThousandTaps[6] + kThousandTaps[7] + kThousandTaps[8] ==
                  1000,
              "the long session is 1,000 taps");

ScreenState makeupAfterTaps(const int (&plan)[9]) {
  int taps = 0;
  for (int n : plan) taps += n;
  const std::string n = std::to_string(taps);
  return {"makeup-after-" + n + "-taps",
          "makeup studio after " + n + " category taps (all sparkles over), panel spinning",
          false,
          makeMakeup,
          [&plan](ScreenRig& rig) {
            openPanel(rig);
            // The categories in turn, ten taps a second, each until its count is reached.
            int left[9];
            std::copy(std::begin(plan), std::end(plan), left);
            for (bool any = true; any;) {
              any = false;
              for (int c = 0; c < 9; ++c) {
                if (left[c] == 0) continue;
                --left[c];
                any = true;
                tapCategories(rig, c * 6);
                rig.advance(0.1f);
              }
            }
            rig.advance(10.0f);  // every sparkle finished, every bounce over
          },
          spinPanel,
          0,
          [taps](ScreenRig& rig) {
            if (std::string e = onScreen<makeup_view>(rig); !e.empty()) return e;
            return emitters(rig) >= taps ? std::string() : std::string("fewer emitters than taps");
          }};
}

ScreenState drumAfter(const std::string& what, float seconds, bool demonstration) {
  const std::string when = seconds >= 3600 ? "1-hour" : "1-minute";
  ScreenState s{"drum-" + what + "-after-" + when,
                "drum stage, " +
                    std::string(demonstration ? "lesson 1 demonstration looping" : "menu at rest") +
                    ", after " + (seconds >= 3600 ? "an hour" : "a minute"),
                false,
                makeDrum,
                nullptr,
                nullptr,
                seconds,
                onScreen<drumview>};
  if (demonstration) {
    s.prepare = demonstrationPrepared;
    s.frame = replayEveryFourSeconds;
    s.holds = demonstrating;
  }
  return s;
}

// The game's shared state every state starts from, whatever ran before it in the process (the makeup
// states change the makeup globals the dress-up studio reads): every global at 1, which is the first
// girl, one look chosen in every makeup category and every lesson open so that the lesson menu leads
// anywhere, but the sound switch at 0, sound on.
void startingGame() {
  for (const game_global& g : kGameGlobals) *g.value = 1;
  MUSIC = 0;
}

std::vector<ScreenState> buildStates() {
  std::vector<ScreenState> v;
  v.push_back(
      {"home", "home", true, [] { return home::createScene(); }, nullptr, nullptr, 0, onScreen<home>});
  v.push_back({"character-selection", "character selection", true, [] { return levelscreen::createScene(); },
               nullptr, nullptr, 0, onScreen<levelscreen>});
  v.push_back({"activity-selection-dragging", "activity selection, dragging", true,
               [] { return viewselected1::createScene(); },
               // A finger down on the strip between two pictures, away from every button.
               [](ScreenRig& rig) { rig.touch(engine::TouchPhase::Began, grid(rig, 900, 200)); },
               [](ScreenRig& rig, long i) {
                 // Back and forth across the strip, six grid pixels a frame, two seconds each way.
                 const long t = i % 240;
                 const float x = 900 - 6.0f * static_cast<float>(t < 120 ? t : 240 - t);
                 rig.touch(engine::TouchPhase::Moved, grid(rig, x, 200));
                 return true;
               },
               0,
               [](ScreenRig& rig) {
                 if (std::string e = onScreen<viewselected1>(rig); !e.empty()) return e;
                 // The strip starts with its container's left edge at the view's; dragged, it is left of it.
                 for (const auto& child : rig.layer<viewselected1>().children())
                   if (const auto* strip = dynamic_cast<const engine::ScrollView*>(child.get()))
                     return strip->innerContainer()->position().x < 0 ? std::string()
                                                                      : std::string("the strip did not move");
                 return std::string("no strip");
               }});
  v.push_back({"makeup-panel-spinning", "makeup studio, panel spinning open", true, makeMakeup, nullptr,
               spinPanel, 0, onScreen<makeup_view>});
  v.push_back({"makeup-ten-taps-a-second", "makeup studio, ten taps a second", true, makeMakeup, openPanel,
               tapCategories, 0, [](ScreenRig& rig) {
                 if (std::string e = onScreen<makeup_view>(rig); !e.empty()) return e;
                 return emitters(rig) > 0 ? std::string() : std::string("no sparkles started");
               }});
  v.push_back({"dressup-bounces-sparkles", "dress-up, bounces and sparkles", true,
               [] { return dressup_view::createScene(); }, nullptr,
               [](ScreenRig& rig, long i) {
                 if (i % 6 == 0) {
                   const engine::Vec2 b = kWardrobeButtons[i / 6 % 5];
                   const engine::Vec2 at = grid(rig, b.x, b.y);
                   rig.touch(engine::TouchPhase::Began, at);
                   rig.touch(engine::TouchPhase::Ended, at);
                 }
                 return true;
               },
               0,
               [](ScreenRig& rig) {
                 if (std::string e = onScreen<dressup_view>(rig); !e.empty()) return e;
                 return emitters(rig) > 0 ? std::string() : std::string("no sparkles started");
               }});
  v.push_back({"drum-menu-sliding-in", "drum stage, menu sliding in", true, makeDrum, nullptr,
               [](ScreenRig& rig, long i) {
                 // The menu is in 0.5 s after the stage opens: a new stage (as a tap on a locked
                 // entry makes) then, its first frame not counted.
                 if (i % 31 != 0) return true;
                 rig.director().replaceScene(drumview::createScene());
                 return false;
               },
               0, onScreen<drumview>});
  v.push_back({"drum-lesson1-demonstration", "drum stage, lesson 1 demonstration", true, makeDrum,
               demonstrationPrepared, replayEveryFourSeconds, 0, demonstrating});
  v.push_back({"drum-judging-rapid-taps", "drum stage, lesson 1 judging under rapid taps", true, makeDrum,
               [](ScreenRig& rig) { startLesson1(rig, 5.5f); },
               [](ScreenRig& rig, long i) {
                 // Right hits only, ten a second: f, g, then f again and again (every f after the
                 // g counts), so that the judging goes on and no try-again screen comes up.
                 if (i % 6 == 0) {
                   drumview& d = rig.layer<drumview>();
                   rig.tap(i == 6 ? *d.pad_g : *d.pad_f);
                 }
                 return true;
               },
               0,
               [](ScreenRig& rig) {
                 if (std::string e = onScreen<drumview>(rig); !e.empty()) return e;
                 const drumview& d = rig.layer<drumview>();
                 if (d.tryagain_menu) return std::string("a wrong hit raised the try-again screen");
                 return d.lesson1.ready == 1 ? std::string() : std::string("lesson 1 is not judging");
               }});
  v.push_back({"drum-try-again", "drum stage, try-again screen", true, makeDrum,
               [](ScreenRig& rig) {
                 startLesson1(rig, 5.5f);
                 rig.tap(*rig.layer<drumview>().pad_z);
                 rig.advance(0.5f);
               },
               nullptr, 0,
               [](ScreenRig& rig) {
                 if (std::string e = onScreen<drumview>(rig); !e.empty()) return e;
                 return rig.layer<drumview>().tryagain_menu ? std::string()
                                                            : std::string("no try-again screen");
               }});
  v.push_back({"drum-free-jam", "drum stage, free jam", true, makeDrum,
               [](ScreenRig& rig) {
                 rig.advance(1.0f);
                 rig.tap(*rig.layer<drumview>().freejam_btn);
                 rig.advance(1.5f);
               },
               [](ScreenRig& rig, long i) {
                 if (i % 6 == 0) {
                   drumview& d = rig.layer<drumview>();
                   engine::Sprite* const pads[] = {d.pad_f, d.pad_g, d.pad_d, d.pad_s, d.pad_x, d.pad_z};
                   rig.tap(*pads[i / 6 % 6]);
                 }
                 return true;
               },
               0,
               [](ScreenRig& rig) {
                 if (std::string e = onScreen<drumview>(rig); !e.empty()) return e;
                 return rig.layer<drumview>().freejam_active == 1 ? std::string()
                                                                  : std::string("no free jam");
               }});
  v.push_back(makeupAfterTaps(kTenTaps));
  v.push_back(makeupAfterTaps(kThousandTaps));
  for (const bool demonstration : {true, false})
    for (const float seconds : {60.0f, 3600.0f})
      v.push_back(drumAfter(demonstration ? "demonstration" : "menu", seconds, demonstration));
  for (ScreenState& s : v)
    s.make = [make = s.make] {
      startingGame();
      return make();
    };
  return v;
}

}  // namespace

const std::vector<ScreenState>& allStates() {
  static const std::vector<ScreenState> states = buildStates();
  return states;
}

const ScreenState* findState(const std::string& slug) {
  for (const ScreenState& s : allStates())
    if (s.slug == slug) return &s;
  return nullptr;
}

void reach(const ScreenState& s, ScreenRig& rig, long& i) {
  rig.advance(2 * ScreenRig::kFrame);  // on stage, its first actions started
  if (s.prepare) s.prepare(rig);
  i = 0;
  for (long settle = std::lround(s.settle * 60); settle > 0; --settle) {
    hold(s, rig, i);
    rig.tick();
  }
}

bool hold(const ScreenState& s, ScreenRig& rig, long& i) {
  const bool measured = s.frame ? s.frame(rig, i) : true;
  ++i;
  return measured;
}

}  // namespace screens
