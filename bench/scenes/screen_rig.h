// The game's screens on a director of their own, for the screen marks: the recorded services of a
// headless run, SDL2_image decoding (so that a window renderer can draw the same textures), and
// touches queued into the very frame that is measured.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/game_navigation.h"
#include "engine/director.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_images.h"

namespace screens {

class ScreenRig {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // Runs the scene `make` makes (once the director exists: scenes lay out for its size) on a
  // director of `visible` pixels, drawing nothing (a renderer, if any, is the caller's: it draws
  // director().drawList() after each tick). `decoded`, when given, is another rig's picture cache
  // (not owned; it must outlive this rig): pictures decoded there are not decoded again, as in a
  // game whose session has shown the screen before.
  ScreenRig(engine::Size visible, const std::string& assetDir,
            const std::function<std::unique_ptr<engine::Scene>()>& make,
            engine::sdl::SdlImages* decoded = nullptr);
  ~ScreenRig();
  ScreenRig(const ScreenRig&) = delete;
  ScreenRig& operator=(const ScreenRig&) = delete;

  engine::Director& director() { return *director_; }
  engine::sdl::SdlImages& images() { return *images_; }
  // One frame of game time.
  void tick();
  // Whole frames: round(seconds * 60).
  void advance(float seconds);
  // Queues a finger down and up on the node's origin (a centred sprite's middle) or at a scene
  // point; both are delivered by the next tick.
  void tap(const engine::Node& node);
  void touch(engine::TouchPhase phase, engine::Vec2 scenePoint);
  // The running scene's layer as the screen's class; aborts when another screen is running, since
  // a mark that drives the wrong screen would measure nothing it names.
  template <class T>
  T& layer() {
    T* const typed = dynamic_cast<T*>(layerNode());
    if (!typed) wrongScreen();
    return *typed;
  }

 private:
  game_navigation navigation_;  // where the screens go, as the app answers
  engine::Node* layerNode() const;
  [[noreturn]] static void wrongScreen();

  engine::headless::Recorder lines_;
  engine::headless::RecordingAudio audio_{lines_};
  engine::headless::RecordingAds ads_{lines_};
  engine::headless::RecordingLog log_{lines_};
  engine::sdl::SdlImages ownImages_;
  engine::sdl::SdlImages* images_;
  engine::headless::PlainFiles files_;
  std::unique_ptr<engine::Director> director_;
};

}  // namespace screens
