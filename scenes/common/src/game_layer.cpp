// The common creation prologue, touch registration and position log of every screen.
#include "scenes/common/game_layer.h"

#include <cassert>
#include <limits>

#include "engine/director.h"
#include "engine/log.h"
#include "scenes/common/navigation.h"

// Runs the stages every screen shares. Creation calls before_layout(), then measures the visible
// size, then lets layout() place the sprites; that order gives layout() a measured grid, and its
// result decides whether creation succeeds. Touch listeners exist only between onEnter() and
// onExit(), and call the virtual handlers, so a subclass's override receives the touches. The
// other helpers build scaled sprites and send scene changes to the director, asking the installed
// navigation for the scenes.
bool game_layer::init() {
  if (!engine::Layer::init()) return false;
  before_layout();
  measure(director().visibleSize());
  engine::log("WIDTH==%f", static_cast<double>(Winsize.width));
  engine::log("HEIGHT==%f", static_cast<double>(Winsize.height));
  return layout();
}

void game_layer::onEnter() {
  engine::Layer::onEnter();
  // A repeated onEnter() with no onExit() between keeps the listener it has, so no touch is
  // handled twice.
  if (listener) return;
  auto touch = engine::TouchListener::create();
  touch->setSwallowTouches(true);
  // The lambdas capture this without owning it; onExit() removes the listener before the layer
  // leaves the stage.
  touch->onTouchBegan = [this](engine::Touch& t, engine::TouchEvent& e) { return onTouchBegan(t, e); };
  touch->onTouchEnded = [this](engine::Touch& t, engine::TouchEvent& e) { onTouchEnded(t, e); };
  listener = director().eventDispatcher().addListener(std::move(touch), this);
  watch_moves();
}

void game_layer::watch_moves() {
  engine::Node* scene = parent();
  if (!scene) return;
  // Beside this layer rather than in it: the layer's children stay the screen's own. Drawn after
  // the layer, the watcher hears of a touch before anything the layer holds.
  if (!move_watcher) move_watcher = scene->addChild(engine::Node::create(), std::numeric_limits<int>::max());
  auto moves = engine::TouchListener::create();
  // Moves are only observed here: swallowing would keep the touch from the layer and its menus.
  moves->setSwallowTouches(false);
  // Claims each touch at its start so that its later moves are reported to this listener.
  moves->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
  moves->onTouchMoved = [this](engine::Touch& t, engine::TouchEvent& e) { onTouchMoved(t, e); };
  director().eventDispatcher().addListener(std::move(moves), move_watcher);
}

void game_layer::onExit() {
  if (listener) director().eventDispatcher().removeListenersFor(this);
  // Null again, so the next onEnter() registers anew; watch_moves() then reuses the watcher node
  // that stayed in the scene.
  listener = nullptr;
  // The scene owns the watcher and may be walking its children right now: it stays, deaf.
  if (move_watcher) director().eventDispatcher().removeListenersFor(move_watcher);
  engine::Layer::onExit();
}

void game_layer::onTouchMoved(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  const engine::Vec2 at = touch.location();
  engine::log("setPosition(Vec2(Winsize.width/1024*%f,Winsize.height/768*%f))", static_cast<double>(at.x),
              static_cast<double>(at.y));
}

void game_layer::onTouchEnded(engine::Touch& /*touch*/, engine::TouchEvent& /*event*/) {}

// The caller owns the sprite until it is handed to addChild(), so it can still be changed first,
// for example hidden.
std::unique_ptr<engine::Sprite> game_layer::make_sprite(const std::string& image, engine::Vec2 at,
                                                        fit scale) const {
  auto sprite = engine::Sprite::create(image);
  sprite->setPosition(at);
  // Grid art takes separate width and height factors and stretches with the screen; a button takes
  // one factor for both axes and keeps its proportions.
  if (scale == fit::grid) {
    set_grid_scale(*sprite);
  } else {
    set_button_scale(*sprite);
  }
  return sprite;
}

engine::Sprite* game_layer::add_sprite(const std::string& image, engine::Vec2 at, fit scale, int z) {
  return addChild(make_sprite(image, at, scale), z);
}

engine::Sprite* game_layer::add_background(const std::string& image) {
  return add_sprite(image, screen_centre(), fit::grid, 0);
}

engine::Director& game_layer::director() const {
  engine::Director* own = engine::Layer::director();
  assert(own && "screens are made and called only while their director runs");
  return *own;
}

engine::AudioEngine& game_layer::audio() const {
  return director().audio();
}

void game_layer::play_effect(const char* file) const {
  audio().playEffect(file);
}

void game_layer::replace_scene(std::unique_ptr<engine::Scene> next, float fade_seconds) const {
  if (!next) return;
  director().replaceScene(std::move(next), fade_seconds);
}

void game_layer::replace_when_arrived(std::string_view type, std::unique_ptr<engine::Scene> (*make)()) const {
  director().replaceSceneWhenArrived(type, make);
}

void game_layer::go_home(float fade_seconds) const {
  replace_scene(navigation::installed().home(), fade_seconds);
}

void game_layer::go_activity_selection() const {
  replace_scene(navigation::installed().activity_selection());
}

void game_layer::open_activity(int n) const {
  const std::string_view type = navigation::installed().activity_type(n);
  // An empty type means navigation has no activity for n, and the current screen stays.
  if (type.empty()) return;
  // Captures n by value, so the factory works even when the director calls it after this method
  // has returned.
  director().replaceSceneWhenArrived(type, [n] { return navigation::installed().activity(n); });
}

void game_layer::restart(float fade_seconds) const {
  // typeName() is virtual and yields the running screen's kName, so dressup_view asks again() for
  // "dressup_view".
  replace_scene(navigation::installed().again(typeName()), fade_seconds);
}
