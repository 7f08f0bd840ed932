// The screen marks' director.
#include "screen_rig.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace screens {

ScreenRig::ScreenRig(engine::Size visible, const std::string& assetDir,
                     const std::function<std::unique_ptr<engine::Scene>()>& make,
                     engine::sdl::SdlImages* decoded)
    : images_(decoded ? decoded : &ownImages_) {
  engine::Platform p;
  p.assetDir = assetDir;
  p.files = &files_;
  p.frameSize = visible;
  p.images = images_;
  p.audio = &audio_;
  p.ads = &ads_;
  p.log = &log_;
  director_ = std::make_unique<engine::Director>(p);
  director_->runWithScene(make());
}

ScreenRig::~ScreenRig() {
  director_.reset();  // the scenes go while the services they were lent are still there
}

void ScreenRig::tick() {
  director_->tick(kFrame);
  lines_.clear();  // nobody reads them; an hour of game time must not pile them up
  audio_.clearEffects();
}

void ScreenRig::advance(float seconds) {
  for (long i = std::lround(seconds * 60); i > 0; --i) tick();
}

void ScreenRig::tap(const engine::Node& node) {
  const engine::Vec2 at = node.convertToWorldSpace({0, 0});
  touch(engine::TouchPhase::Began, at);
  touch(engine::TouchPhase::Ended, at);
}

void ScreenRig::touch(engine::TouchPhase phase, engine::Vec2 scenePoint) {
  director_->queueTouch(phase, 0, scenePoint);
}

engine::Node* ScreenRig::layerNode() const {
  engine::Scene* s = director_->runningScene();
  return s && !s->children().empty() ? s->children().front().get() : nullptr;
}

void ScreenRig::wrongScreen() {
  std::fprintf(stderr, "screens: the running screen is not the one this state drives\n");
  std::abort();
}

}  // namespace screens
