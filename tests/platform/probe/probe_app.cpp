// Launch and lifecycle of the probe game.
#include "probe_app.h"

#include "engine/director.h"
#include "probe_layer.h"

namespace probe {

// Works through the engine's current director. Launch keeps a view the director already has, then
// starts the music and runs the first scene, or reports failure if none comes back. The two later
// callbacks mirror each other: each handles the animation first, then the music.
bool ProbeApp::applicationDidFinishLaunching() {
  engine::Director& d = *engine::Director::current();
  if (!d.view()) d.setView(engine::GLView::create("My Game"));
  d.audio().playBackgroundMusic("tune.mp3", true);
  auto scene = ProbeLayer::createScene(1);
  if (!scene) return false;
  d.runWithScene(std::move(scene));
  return true;
}

void ProbeApp::applicationDidEnterBackground() {
  engine::Director& d = *engine::Director::current();
  d.stopAnimation();
  d.audio().pauseBackgroundMusic();
}

void ProbeApp::applicationWillEnterForeground() {
  engine::Director& d = *engine::Director::current();
  d.startAnimation();
  d.audio().resumeBackgroundMusic();
}

}  // namespace probe
