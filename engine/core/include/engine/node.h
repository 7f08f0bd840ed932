// The scene-graph node: transform, colour, children, actions and timers.
//
// Ownership, once for the whole engine:
// - A parent owns its children (std::unique_ptr). addChild() takes the pointer and hands back a raw,
//   non-owning one; such pointers stay valid for as long as the node stays in the tree, which for the
//   game's nodes is the life of their scene.
// - The director owns the running scene (and, during a fade, the outgoing one).
// - Factories return std::unique_ptr; nothing is reference counted and there is no autorelease pool.
// - Nothing is freed while a callback that can reach it runs: a scene replaced inside a callback is
//   released at the next frame boundary.
//
// Services: a node knows its director (director()): the one current when it was made, then that of
// the tree it is added to (a node made with none, or for another director, takes on its new
// parent's, and drops what it had registered with the other). Its timers, listeners and actions go
// to that director, and go with the node; a node that outlives its director finds none, and then
// runs and schedules nothing.
//
// Geometry: a node's local origin is its position. Visual nodes (sprites, menu items, buttons,
// particles) are centred on it: their content spans [-w/2, w/2] x [-h/2, h/2]. Containers (scenes,
// layers, scroll views and their inner containers) are placed by their bottom-left corner: their
// content spans [0, w] x [0, h]. Anchors never change. Rotation is in degrees, clockwise on screen.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/geometry.h"
#include "engine/scheduler.h"

namespace engine {

class Action;
class ActionRunner;
class DrawList;
class Director;
class DirectorLink;
struct Texture;

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }
  // Every node starts on a cache line, so that the 64 bytes the frame's walks read (see the fields)
  // are one line, not two. Through the global operator new, as every other block.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
  // Nodes alive in the process, in trees or not: soak runs compare it with the nodes of the scenes
  // on stage to prove that a replaced scene left nothing behind.
  static std::size_t liveCount();

  // ---- transform and appearance
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 position() const { return position_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  float rotation() const { return rotation_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setContentSize(Size s) { contentSize_ = s; }
  Size contentSize() const { return contentSize_; }
  void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }
  void setOpacity(std::uint8_t o) { opacity_ = o; }
  std::uint8_t opacity() const { return opacity_; }

  // The content box in local coordinates (see the header comment for where the origin sits).
  Rect localBounds() const;
  // The box around this node in its parent's coordinates, under its current scale and rotation.
  Rect boundingBox() const;
  // The box around this node in scene coordinates; empty when it or an ancestor is at scale 0.
  Rect sceneBoundingBox() const { return transformRect(worldTransform(), localBounds()); }
  // Whether a scene point falls in `localBox` (in this node's coordinates). Never true when this node
  // or an ancestor has collapsed to scale 0, where the inverse transform would map every point home.
  bool hitsLocalBox(const Rect& localBox, Vec2 scenePoint) const;
  // Local -> parent. Inline: the draw walk composes it for every node, and most are not turned.
  Affine localTransform() const {
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, position_.x, position_.y};
    return turnedTransform();
  }
  // Local -> scene (the product of every ancestor's local transform).
  Affine worldTransform() const;
  Vec2 convertToNodeSpace(Vec2 scenePoint) const;
  Vec2 convertToWorldSpace(Vec2 localPoint) const;
  // True when this node and every ancestor are visible.
  bool isVisibleInTree() const;

  // ---- tree
  // Takes ownership of the child; children of equal z draw in the order they were added.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int z = 0) {
    T* raw = child.get();
    addChildNode(std::unique_ptr<Node>(std::move(child)), z);
    return raw;
  }
  // Releases the child (and, with it, its subtree). Must not be called from a callback the child's
  // subtree is running.
  void removeChild(Node* child);
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  int localZOrder() const { return z_; }
  bool isRunning() const { return running_; }
  // Whether the frame's walks leave this node out (see setDormant).
  bool isDormant() const { return dormant_; }

  // ---- services
  // This node's director (see the top of this file); null when it was made with none and has not
  // joined a tree that has one, or when that director is gone. Not owned.
  Director* director() const;

  // ---- actions (several may run at once; each stops by itself when done). An action begins on the
  // first frame step after it was run on a node on stage, and that first step takes no time: a move
  // starts from where the node is then. Actions run on a node off stage wait until it enters. This
  // node's director's action runner steps them (action_runner.h); with no director there is
  // nothing to run them, and runAction keeps nothing and returns null. Otherwise it returns the
  // action, valid until it ends or is stopped.
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  std::size_t runningActionCount() const { return actionCount_; }
  // The director's action runner steps actions in a pass of its own; the update walk calls this for
  // the nodes it visits, to begin those run since (see action_runner.h).
  void stepActions(float dt) {
    if (lateActions_) stepLateActions(dt);
  }

  // ---- timers: `fn` is called every `interval` seconds with the elapsed time, the first call one
  // interval after scheduling. Scheduling one that is already scheduled keeps it (and its phase).
  // They run on this node's director's scheduler, also when scheduled before the node is added (a
  // screen's layout schedules its own); with no director nothing is scheduled.
  template <class T>
  void schedule(void (T::*fn)(float), float interval) {
    scheduleTimer(
        timerKey(fn), [this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, interval);
  }
  template <class T>
  void unschedule(void (T::*fn)(float)) {
    unscheduleTimer(timerKey(fn));
  }
  template <class T>
  bool isScheduled(void (T::*fn)(float)) const {
    return hasTimer(timerKey(fn));
  }

  // ---- per-frame update for nodes that animate themselves (particles, scroll views)
  virtual void update(float /*dt*/) {}
  void scheduleUpdate() {
    wantsUpdate_ = true;
    wake();
    refreshStepping();
  }
  void unscheduleUpdate() {
    wantsUpdate_ = false;
    refreshStepping();
  }
  bool wantsUpdate() const { return wantsUpdate_; }

  // ---- stage
  // Called when the node (or an ancestor) joins the running scene; overrides must call the base.
  virtual void onEnter();
  virtual void onExit();

  // ---- drawing and inspection
  // Emits this node's own quads (not its children's) for the given node-to-scene transform.
  virtual void draw(DrawList& /*out*/, const Affine& /*world*/, std::uint8_t /*opacity*/) const {}
  // The type name the scene dump shows: "Sprite", "Menu", ... or a layer's class name.
  virtual std::string_view typeName() const { return "Node"; }
  // The file name of the node's current picture, for nodes that show one.
  virtual std::optional<std::string> imageName() const { return std::nullopt; }

 protected:
  // Children are added through here; containers that forward children elsewhere override it.
  virtual Node* addChildNode(std::unique_ptr<Node> child, int z);
  void setOriginAtCorner(bool corner) { originAtCorner_ = corner; }
  // A node that will not change or draw again until something new is asked of it (a finished
  // emitter) leaves the frame's update and draw walks: it stays in the tree, is dumped and can be hit
  // as before, but costs its parent's walks one byte a frame instead of a visit. Only a node with no
  // children, no actions and no per-frame update can sleep; running an action, adding a child or
  // scheduling its update wakes it.
  void setDormant();
  // For nodes whose whole drawing is drawImage(out, *image, world, color(), opacity): the frame's draw
  // walk then emits their quad itself, without the virtual draw call. Null for every other node.
  void setImage(const Texture* image) { image_ = image; }
  const Texture* image() const { return image_; }

 private:
  template <class F>
  static Scheduler::Key timerKey(F fn) {
    static_assert(sizeof(F) <= sizeof(Scheduler::Key::bytes));
    Scheduler::Key key{typeid(F), {}};
    std::memcpy(key.bytes, &fn, sizeof(F));
    return key;
  }
  void scheduleTimer(const Scheduler::Key& key, std::function<void(float)> fn, float interval);
  void unscheduleTimer(const Scheduler::Key& key);
  void stepLateActions(float dt);
  ActionRunner& actionRunner() const;  // only while actions run: the director is there
  // Takes on `link`'s director for this subtree (the director running it, a new parent's), dropping
  // whatever a node had registered with another director that still lives.
  void joinDirector(DirectorLink* link);
  // Drops this node's actions, listeners and timers from `d` (the node goes, or leaves `d`).
  void leave(Director& d);
  void wake();
  void markAsleep(const Node* child, bool asleep);
  std::size_t indexOf(const Node* child) const;  // the child must be one of ours
  Affine turnedTransform() const;
  // Whether this node itself wants the frame's step: the step walk's seam with the action runner,
  // which steps actions in a pass of its own except those run during the walk (lateActions_).
  bool wantsStep() const { return wantsUpdate_ || lateActions_; }
  // Brings steppers_ of this node and its ancestors up to date after wantsStep() may have changed.
  void refreshStepping();
  void addSteppers(std::int64_t delta);
  bool hasTimer(const Scheduler::Key& key) const;
  friend class ActionRunner;
  friend class Director;
  friend class EventDispatcher;

  // The first 64 bytes of the object (vtable pointer included) hold everything the frame's walks
  // read of a node that draws one picture and has no children, the common sprite: a 64-byte stretch
  // of memory per sprite per frame, where the fields were spread over three cache lines before.
  // Keep them together and keep them first.
  Vec2 position_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  Color3B color_;
  std::uint8_t opacity_ = 255;
  const Texture* image_ = nullptr;  // see setImage
  int z_ = 0;
  std::uint32_t awake_ = 0;  // children not asleep: a walk stops once it has seen them all
  // Nodes of this subtree, itself included, that want stepping (a per-frame update, or actions run
  // during the update walk): the step walk leaves a subtree with none alone.
  std::uint32_t steppers_ = 0;
  bool visible_ = true;
  bool running_ = false;
  bool wantsUpdate_ = false;
  bool dormant_ = false;
  bool stepsSelf_ = false;    // this node's own share of steppers_
  bool lateActions_ = false;  // actions run during the update walk, not begun yet (see stepActions)
  bool originAtCorner_ = false;

  std::vector<std::unique_ptr<Node>> children_;  // sorted by z, stable within equal z
  // Parallel to children_: 1 where that child is dormant, so that the walks skip it without
  // touching its memory (a scene may hold a thousand finished emitters).
  std::vector<std::uint8_t> asleep_;
  // This node's actions live in the runner as a chain of roots, oldest first (all ones: none). In
  // the same 64 bytes as the child lists, which the step walk reads anyway.
  std::uint32_t firstAction_ = 0xffffffffu;
  std::uint32_t actionCount_ = 0;
  // The director this node was made for or joined, shared with it (see DirectorLink); the path to
  // the action runner, the scheduler and the dispatcher. Null: made with no director.
  DirectorLink* link_ = nullptr;
  // Parallel to children_: 1 where nothing in that child's subtree wants stepping (every sleeper
  // among them), so that the step walk crosses a still crowd with memchr instead of visiting it.
  std::vector<std::uint8_t> quiet_;
  Node* parent_ = nullptr;
  Size contentSize_;
  // Touch ordering: the node's place in the dispatcher's last walk of the scene, and that walk's id.
  int drawIndex_ = 0;
  std::uint32_t drawWalk_ = 0;
  std::uint32_t lastAction_ = 0xffffffffu;  // see firstAction_
};

}  // namespace engine
