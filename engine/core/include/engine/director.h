// The director runs the game: it owns the running scene, steps time, delivers input and builds the
// frame the renderer draws. One director is current at a time; the platform shell (or a test) makes
// it and keeps it alive for as long as the game runs.
//
// Who asks for the current director: only code where a factory runs whose signature takes
// no director (a node's making, Sprite::create and the other image factories, the particle factory,
// GLView::create, the app's launch hooks, log). A node remembers the director it was made for (its
// DirectorLink), and takes on the director of the tree it is added to; everything a node does later
// (timers, listeners, actions, its teardown) goes to that director, never to the current one.
//
// The frame, in order: queued touches -> timers -> actions -> node updates (particles, scroll views)
// -> the fade advances -> a pending replacement is applied -> the draw list is built -> render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action_runner.h"
#include "engine/application.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/emitter_cache.h"
#include "engine/event_dispatcher.h"
#include "engine/missing_once.h"
#include "engine/particle_budget.h"
#include "engine/scheduler.h"
#include "engine/texture.h"
#include "engine/touch.h"

namespace engine {

class AdBridge;
class AssetArrival;
class LogSink;
class Scene;

// The services a platform lends the engine. None is owned; all must outlive the director. Every one
// but the renderer is required: the core reads no file of its own, so `files` is how it reads the
// asset folder (plain files on the desktop, e.g. headless::PlainFiles; packaged assets on Android).
struct Platform {
  std::string assetDir;
  FileSource* files = nullptr;  // required (see above)
  Size frameSize{1024, 768};    // the visible size in pixels
  ImageSource* images = nullptr;
  // The picture set textures are read from: 1, the asset folder's own pictures; 2, those of its
  // "2x" folder, drawn at twice the design size (see TextureCache). The host chooses it.
  int pictureScale = 1;
  AudioBackend* audio = nullptr;
  AdBridge* ads = nullptr;
  LogSink* log = nullptr;
  Renderer* renderer = nullptr;     // may be null: frames are built but not drawn
  AssetArrival* arrival = nullptr;  // may be null: every file is there from the start
};

// What a director shares with the nodes made for it: the director itself, while it lives. The
// director clears it as it goes, and the last of the director and those nodes to go frees it, so a
// node that outlives its director (held by a test, or made and never added) finds no director rather
// than a dangling one. One pointer in each node; a node's making and ending count it.
class DirectorLink {
 public:
  Director* director() const { return director_; }
  // Counts one more holder; null stays null.
  static DirectorLink* hold(DirectorLink* link) {
    if (link) ++link->holders_;
    return link;
  }
  static void release(DirectorLink* link) {
    if (link && --link->holders_ == 0) delete link;
  }

 private:
  friend class Director;
  explicit DirectorLink(Director* director) : director_(director) {}
  Director* director_;
  std::size_t holders_ = 1;  // the director while it lives, and every node that holds it
};

class Director {
 public:
  explicit Director(const Platform& platform);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // The director of the running game, or null. Set while a Director lives (the last made wins). For
  // factories only (see the top of this file): a node reaches its own through Node::director().
  static Director* current();
  // What the nodes made while this director is current hold (see DirectorLink).
  DirectorLink* link() const { return link_; }

  GLView* view() const { return view_.get(); }
  void setView(std::unique_ptr<GLView> view) { view_ = std::move(view); }
  Size visibleSize() const { return frameSize_; }
  // The platform resized its surface; scenes made afterwards lay out for the new size.
  void setFrameSize(Size s);

  // Runs the first scene at once (call outside a frame, e.g. from the launch hook).
  void runWithScene(std::unique_ptr<Scene> scene);
  // Replaces the running scene at the next frame boundary; of several requests in one frame the last
  // wins and the others are released. A fade of `fadeSeconds` > 0 fades the old scene out over the
  // first half and the new one in over the second; no touch is delivered meanwhile. The running
  // scene's timers stop at once, so none of them runs between the request and the boundary.
  void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds = 0);
  // As replaceScene, once the files of the screen of type `type` have arrived (see AssetArrival):
  // `make` runs then, never before, so that the new screen finds every file it opens. Meanwhile the
  // running scene holds still on its last frame, its touches dropped, and the port shows that the
  // game waits. With every file there (no AssetArrival) it is replaceScene(make(), fadeSeconds) at
  // once. A later request, held or not, takes the place of one that is held.
  using SceneMaker = std::function<std::unique_ptr<Scene>()>;
  void replaceSceneWhenArrived(std::string_view type, SceneMaker make, float fadeSeconds = 0);
  // Whether a replacement waits for its files.
  bool holdingScene() const { return static_cast<bool>(held_.make); }
  // While stopped, frames do nothing: no timers, actions, input or drawing.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // ---- the frame (called by the platform loop or a test)
  // Queues one touch phase at a scene point for the next frame.
  void queueTouch(TouchPhase phase, int id, Vec2 scenePoint);
  // One frame of dt seconds.
  void tick(float dt);
  // Cancels every touch in progress (the app went to the background).
  void cancelAllTouches() { dispatcher_.cancelAllTouches(); }
  std::uint64_t frameCount() const { return frame_; }

  // ---- what the scene graph and the game use
  Scene* runningScene() const { return running_.get(); }
  // The scene the screen shows: during a fade, the outgoing one in the first half.
  const Scene* sceneOnScreen() const;
  bool inTransition() const { return outgoing_ != nullptr; }
  // The scene fading out (null outside a fade), and whether a replacement waits for the frame's end.
  const Scene* outgoingScene() const { return outgoing_.get(); }
  bool hasPendingScene() const { return pending_ != nullptr; }
  EventDispatcher& eventDispatcher() { return dispatcher_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionRunner& actionRunner() { return actions_; }
  TextureCache& textures() { return textures_; }
  EmitterCache& emitters() { return emitters_; }
  // The bound on live particles across every emitter of this director.
  ParticleBudget& particleBudget() { return particleBudget_; }
  AudioEngine& audio() { return audio_; }
  AdBridge& ads() { return *platform_.ads; }
  // The platform's log, with each missing asset reported once per director.
  LogSink& logSink() { return log_; }
  const AssetFolder& assets() const { return assets_; }
  // The draw list of the last frame (rebuilt by tick, or on demand by buildDrawList).
  const DrawList& drawList() const { return drawList_; }
  void buildDrawList();
  // Numbers emitters in order of creation, so that random effects repeat from run to run.
  std::uint32_t nextEmitterSerial() { return ++emitterSerial_; }

 private:
  void applyPending();
  // Makes the held replacement once its files are in; true while it still waits.
  bool stillHolding();
  void startScene(std::unique_ptr<Scene> scene);
  void finishTransition();
  void stepTree(Node& node, float dt);
  void stepChildren(Node& node, float dt);
  void emitTree(const Node& node, const Affine& parent, std::uint8_t opacity);
  void drawNode(const Node& node, const Affine& world, std::uint8_t opacity);
  // An image child without children of its own (a sprite), the long way: turned, or under a turned
  // parent. Out of line, so that the walk's loop keeps the straight way short.
  [[gnu::noinline]] void drawImageChild(const Node& child, const Affine& parent, std::uint8_t opacity);

  Platform platform_;
  Director* previous_ = nullptr;  // the director that was current before this one
  DirectorLink* link_;            // shared with the nodes made for this director; cleared at its end
  Size frameSize_;
  MissingOnce log_;  // before the services that log through it
  AssetFolder assets_;
  TextureCache textures_;
  EmitterCache emitters_;
  ParticleBudget particleBudget_;  // before the scenes: their emitters leave it as they go
  AudioEngine audio_;
  EventDispatcher dispatcher_;
  Scheduler scheduler_;
  ActionRunner actions_;  // before the scenes: their nodes leave it as they go
  std::unique_ptr<GLView> view_;
  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> outgoing_;  // during a fade
  std::unique_ptr<Scene> pending_;
  float pendingFade_ = 0;
  struct HeldScene {
    std::string type;
    SceneMaker make;  // empty while nothing is held
    float fade = 0;
  } held_;
  float fadeDuration_ = 0, fadeElapsed_ = 0;
  bool animating_ = true;
  std::uint64_t frame_ = 0;
  std::uint32_t emitterSerial_ = 0;
  struct QueuedTouch {
    TouchPhase phase;
    int id;
    Vec2 point;
  };
  std::vector<QueuedTouch> touches_, dispatching_;
  DrawList drawList_;
};

}  // namespace engine
