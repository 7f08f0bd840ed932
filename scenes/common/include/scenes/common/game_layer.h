// The base of every screen: creation with the common prologue, touch registration on entering the
// stage, the position log while a finger moves, and the helpers screens lay themselves out with.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "scenes/common/design_grid.h"

namespace engine {
class AudioEngine;
class Director;
}  // namespace engine

class game_layer : public engine::Layer, public design_grid {
 public:
  // Creation: the base layer's (false stops it at once), the screen's early steps, the visible
  // size with its "WIDTH==" and "HEIGHT==" log lines, then the screen's layout.
  bool init() final;
  // Registers a swallowing touch listener bound to touch began and ended, and the position log's
  // watcher, which sees every move first (see move_watcher).
  void onEnter() override;
  void onExit() override;
  // Every screen answers true, claiming the touch, whatever it hit.
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override = 0;
  // Logs the finger's position, to read positions off a screen while laying it out. Called for every
  // move of every finger, also one that went down on a button or a menu item.
  void onTouchMoved(engine::Touch& touch, engine::TouchEvent& event) override;
  void onTouchEnded(engine::Touch& touch, engine::TouchEvent& event) override;

 protected:
  // Steps before the screen is measured (the home screen's ad and music, the selection's ad).
  virtual void before_layout() {}
  // The screen's own layout; false makes its creation fail.
  virtual bool layout() = 0;

  enum class fit { grid, button };
  std::unique_ptr<engine::Sprite> make_sprite(const std::string& image, engine::Vec2 at, fit scale) const;
  // Makes the sprite and adds it to this layer; the layer owns it.
  engine::Sprite* add_sprite(const std::string& image, engine::Vec2 at, fit scale, int z = 0);
  // A full-screen background: screen centre, grid scale, z-order 0.
  engine::Sprite* add_background(const std::string& image);

  // The director this screen was made for (the one current when its create() ran) and runs on;
  // screens exist only while it runs. Not owned.
  engine::Director& director() const;
  engine::AudioEngine& audio() const;
  // Once, not looped, at pitch 1, pan 0 and gain 1.
  void play_effect(const char* file) const;
  // Takes effect at the next frame boundary, so this screen stays valid until its callback returns.
  // A scene that could not be made (null) leaves the running one on screen.
  void replace_scene(std::unique_ptr<engine::Scene> next, float fade_seconds = 0) const;
  // The same for a screen that may need files not yet on the device (see engine::AssetArrival):
  // it is made once they have arrived, and this screen holds still until then. Screen is a
  // scene_layer with its kName.
  template <class Screen>
  void go_to() const {
    replace_when_arrived(Screen::kName, &Screen::createScene);
  }
  // Leaving for a screen of another folder, through the navigation the app installed.
  void go_home(float fade_seconds = 0) const;
  void go_activity_selection() const;
  // 1 the makeup studio, 2 the dress-up studio, 3 the drum stage.
  void open_activity(int n) const;
  // A new instance of this screen, built from scratch.
  void restart(float fade_seconds) const;

  engine::TouchListener* listener = nullptr;  // owned by the event dispatcher; goes with this layer

 private:
  void replace_when_arrived(std::string_view type, std::unique_ptr<engine::Scene> (*make)()) const;
  // A finger that goes down on a button or a menu item belongs to it, and the layer's own listener
  // never hears of its moves. An empty node drawn in front of everything the layer holds carries a
  // listener that claims every touch without swallowing it, so the buttons still get theirs.
  void watch_moves();
  engine::Node* move_watcher = nullptr;  // owned by the scene, beside this layer
};
