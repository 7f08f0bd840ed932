// Every screen's factory, by the request or the type name that asks for it.
#include "app/game_navigation.h"

#include <iterator>

#include "engine/scene.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace {

using factory = std::unique_ptr<engine::Scene> (*)();

// Activity n at index n - 1, in the strip's order.
constexpr factory kActivityScenes[] = {&makeup_view::createScene, &dressup_view::createScene,
                                       &drumview::createScene};
// activity() checks n against kActivities and then indexes this table, so a table of another
// length must not build: a shorter one would be read past its end.
static_assert(std::size(kActivityScenes) == navigation::kActivities, "one factory per activity of the strip");
constexpr std::string_view kActivityTypes[] = {makeup_view::kName, dressup_view::kName, drumview::kName};
static_assert(std::size(kActivityTypes) == navigation::kActivities, "one type per activity of the strip");

struct named_screen {
  std::string_view type;
  factory make;
};
// again() looks a screen up here by its type's text, and screen_types() returns the rows in this
// order, so the launch screen stays first.
constexpr named_screen kScreens[] = {
    {home::kName, &home::createScene},
    {levelscreen::kName, &levelscreen::createScene},
    {viewselected1::kName, &viewselected1::createScene},
    {makeup_view::kName, &makeup_view::createScene},
    {dressup_view::kName, &dressup_view::createScene},
    {drumview::kName, &drumview::createScene},
};

// Where each screen's buttons lead (the screens' own code says the same, through this navigation
// or, within the front folder, by making the next screen).
struct screen_exits {
  std::string_view type;
  std::vector<std::string_view> next;
};
// The order within a row is kept by next_screens() and then by screen_pictures_ahead(), so the
// likeliest exit comes first. A screen added to kScreens needs a row here too, or it counts as
// leading nowhere. The vectors are built at start-up, so no other file's static initialiser may
// rely on them.
const screen_exits kExits[] = {
    {home::kName, {levelscreen::kName}},
    {levelscreen::kName, {viewselected1::kName}},
    {viewselected1::kName, {makeup_view::kName, dressup_view::kName, drumview::kName, home::kName}},
    {makeup_view::kName, {viewselected1::kName}},
    {dressup_view::kName, {viewselected1::kName}},
    {drumview::kName, {home::kName}},
};

}  // namespace

std::vector<std::string_view> game_navigation::screen_types() {
  std::vector<std::string_view> out;
  for (const named_screen& screen : kScreens) out.push_back(screen.type);
  return out;
}

std::vector<std::string_view> game_navigation::next_screens(std::string_view type) {
  for (const screen_exits& e : kExits)
    if (e.type == type) return e.next;
  return {};
}

std::unique_ptr<engine::Scene> game_navigation::home() {
  // The leading :: names the global `home`, not this method.
  return ::home::createScene();
}

std::unique_ptr<engine::Scene> game_navigation::activity_selection() {
  return viewselected1::createScene();
}

std::unique_ptr<engine::Scene> game_navigation::activity(int n) {
  // n counts from 1: 1 makes the makeup studio from index 0, 3 the drum view from index 2, while 0
  // and 4 give null.
  if (n < 1 || n > navigation::kActivities) return nullptr;
  return kActivityScenes[n - 1]();
}

std::string_view game_navigation::activity_type(int n) {
  // The same range as activity(), with an empty name in place of a null scene.
  if (n < 1 || n > navigation::kActivities) return {};
  return kActivityTypes[n - 1];
}

std::unique_ptr<engine::Scene> game_navigation::again(std::string_view type) {
  // A type that matches no row gives null, so the caller has to check before using the scene.
  for (const named_screen& screen : kScreens)
    if (screen.type == type) return screen.make();
  return nullptr;
}
