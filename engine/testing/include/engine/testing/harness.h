// Runs scenes on a headless director for tests: a visible size, touches at design-grid points, time
// in 1/60 s frames, and the recorded audio, ad, log and scene lines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine::testing {

class Harness {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The assets are read as plain files from `assetDir`, which the caller names (a test's own folder,
  // or the build's generated one). Frames are drawn into `renderer` (not owned; it must outlive the
  // harness) where one is given. Textures come from the picture set of `pictureScale` (see
  // Platform::pictureScale). Files arrive as `arrival` (not owned, outlives the harness) says, where
  // one is given, else all are there.
  Harness(Size visible, std::string assetDir, Renderer* renderer = nullptr, int pictureScale = 1,
          AssetArrival* arrival = nullptr);
  ~Harness();

  Director& director() { return *director_; }
  Size visibleSize() const { return director_->visibleSize(); }
  // Runs `scene` as the first scene, or replaces the running one at the next frame.
  void run(std::unique_ptr<Scene> scene);
  Scene* scene() const { return director_->runningScene(); }

  // ---- time
  void frames(int n = 1);
  // Advances by whole frames: round(seconds * 60).
  void advance(float seconds);

  // ---- touches at design-grid points (x, y on the 1024 x 768 grid, y up); each phase is
  // followed by one frame so that it is delivered.
  Vec2 gridToScene(float x, float y) const;
  void down(float gx, float gy, int id = 0);
  void move(float gx, float gy, int id = 0);
  void up(float gx, float gy, int id = 0);
  void tap(float gx, float gy, int id = 0);
  // The same at scene pixels.
  void touchAt(TouchPhase phase, Vec2 scenePoint, int id = 0);

  // ---- what happened
  const std::vector<std::string>& lines() const { return recorder_.lines(); }
  // Lines that start with `prefix` ("sfx ", "ad ", "log "...), in order, with the prefix kept.
  std::vector<std::string> linesStartingWith(const std::string& prefix) const;
  void clearLines() {
    recorder_.clear();
    audio_.clearEffects();
  }
  // Every sound effect played, with its loop, pitch, pan and gain.
  const std::vector<headless::EffectCall>& effects() const { return audio_.effects(); }
  std::string dump() const;

  // ---- finding nodes in the running scene (depth first, drawing order)
  Node* find(const std::function<bool(const Node&)>& pred) const;
  std::vector<Node*> findAll(const std::function<bool(const Node&)>& pred) const;
  // The first node showing `image`.
  Node* findByImage(const std::string& image) const;
  template <class T>
  T* findType() const {
    return dynamic_cast<T*>(find([](const Node& n) { return dynamic_cast<const T*>(&n) != nullptr; }));
  }

 private:
  headless::Recorder recorder_;
  headless::RecordingAudio audio_{recorder_};
  headless::RecordingAds ads_{recorder_};
  headless::RecordingLog log_{recorder_};
  headless::PngHeaderImages images_;
  headless::PlainFiles files_;
  std::unique_ptr<Director> director_;
};

}  // namespace engine::testing
