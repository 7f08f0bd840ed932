// The game's application object: the platform shell calls it at launch and when the app moves
// between background and foreground.
#pragma once

#include "app/game_navigation.h"
#include "engine/application.h"

class game_app : public engine::Application {
 public:
  ~game_app() override = default;
  // Gives the director a "My Game" view if it has none and runs the home screen. False only when the home
  // screen could not be made (its error is logged).
  bool applicationDidFinishLaunching() override;
  // Stops drawing and updates, pauses the music; sound effects are left alone.
  void applicationDidEnterBackground() override;
  // Restarts drawing and updates, resumes the music if it was paused.
  void applicationWillEnterForeground() override;
  // 8-bit red, green, blue and alpha, 24-bit depth, 8-bit stencil.
  engine::GLContextAttrs glContextAttrs() const override;

 private:
  game_navigation navigation_;  // the screens' navigation, installed while the app lives
};
