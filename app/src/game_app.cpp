// Launch, background and foreground of the game.
#include "app/game_app.h"

#include <cassert>

#include "engine/director.h"
#include "scenes/front/home.h"

namespace {
// The shell makes the director before it calls the application and keeps it until after.
engine::Director& running_director() {
  engine::Director* director = engine::Director::current();
  assert(director && "the application is called only while a director runs");
  return *director;
}
}  // namespace

bool game_app::applicationDidFinishLaunching() {
  engine::Director* director = &running_director();
  if (!director->view()) director->setView(engine::GLView::create("My Game"));
  // No design resolution is set: every scene lays itself out from the visible size.
  auto first = home::createScene();
  if (!first) return false;
  director->runWithScene(std::move(first));
  return true;
}

void game_app::applicationDidEnterBackground() {
  engine::Director& director = running_director();
  director.stopAnimation();
  director.audio().pauseBackgroundMusic();
}

void game_app::applicationWillEnterForeground() {
  engine::Director& director = running_director();
  director.startAnimation();
  director.audio().resumeBackgroundMusic();
}

engine::GLContextAttrs game_app::glContextAttrs() const {
  engine::GLContextAttrs attrs;
  attrs.red = 8;
  attrs.green = 8;
  attrs.blue = 8;
  attrs.alpha = 8;
  attrs.depth = 24;
  attrs.stencil = 8;
  return attrs;
}
