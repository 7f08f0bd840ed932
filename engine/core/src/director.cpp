// The director: the frame loop's core, scene replacement and fades, and building the draw list.
#include "engine/director.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/asset_arrival.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace engine {

namespace {
Director* g_current = nullptr;
constexpr float kEpsilon = 1e-5f;
constexpr std::size_t kAhead = 8;  // children: some hundreds of cycles of drawing ahead

// Opacity under a parent's: 255 passes the parent's through unchanged.
std::uint8_t inherit(std::uint8_t parent, std::uint8_t own) {
  return own == 255 ? parent : static_cast<std::uint8_t>(parent * own / 255);
}

// The first child at or after `i` whose byte is 0 (awake, or not quiet; the count of children when
// none is): a long stretch of sleepers, such as a thousand finished emitters, or of still sprites, is
// crossed by memchr in a few dozen cycles.
std::size_t firstClear(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  if (i >= bytes.size() || !bytes[i]) return i;
  const void* p = std::memchr(bytes.data() + i, 0, bytes.size() - i);
  return p ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) - bytes.data()) : bytes.size();
}

// drawImage's quad for an unturned child under a parent transform that neither turns nor shears:
// the same corners (every product left out is a zero added), at a third of the arithmetic. False,
// having drawn nothing, when a corner would not be finite: the full product then gives the NaN
// corners that drawImage leaves out.
[[gnu::always_inline]] inline bool drawStraight(DrawList& out, const Texture& tex, const Affine& parent,
                                                const Node& child, std::uint8_t opacity) {
  const Vec2 at = child.position();
  const float a = parent.a * child.scaleX(), d = parent.d * child.scaleY();
  const float tx = parent.a * at.x + parent.tx, ty = parent.d * at.y + parent.ty;
  const float px = a * (tex.size.width / 2), py = d * (tex.size.height / 2);
  if (!std::isfinite(tx + ty + px + py)) return false;
  if (opacity == 0) return true;
  const float left = tx - px, right = tx + px, bottom = ty - py, top = ty + py;
  // The box of an unturned quad is two of its corners: the same test as DrawList::visible on all
  // four (every corner is finite here), at half the comparisons.
  if (!out.boxVisible(std::min(left, right), std::max(left, right), std::min(bottom, top),
                      std::max(bottom, top)))
    return true;
  const Color3B color = child.color();
  out.appendVisible({tex.id,
                     {{left, bottom}, {right, bottom}, {right, top}, {left, top}},
                     color.r,
                     color.g,
                     color.b,
                     opacity,
                     Blend::Alpha});
  return true;
}
// The platform's file source, which every director needs: the core reads no file of its own.
FileSource& lentFiles(const Platform& platform) {
  assert(platform.files && "the platform lends the files the engine reads");
  return *platform.files;
}
}  // namespace

Director* Director::current() {
  return g_current;
}

Director::Director(const Platform& platform)
    : platform_(platform),
      previous_(g_current),
      link_(new DirectorLink(this)),
      frameSize_(platform.frameSize),
      log_(*platform.log),
      assets_(platform.assetDir, lentFiles(platform)),
      textures_(assets_, *platform.images, log_, platform.pictureScale, platform.arrival),
      emitters_(assets_),
      audio_(assets_, *platform.audio, log_, platform.arrival) {
  assert(platform.images && platform.audio && platform.ads && platform.log);
  g_current = this;
  touches_.reserve(16);
  dispatching_.reserve(16);
}

Director::~Director() {
  // Scenes go first, while their nodes can still reach this director's dispatcher and scheduler.
  pending_.reset();
  if (outgoing_) outgoing_->onExit();
  outgoing_.reset();
  if (running_) running_->onExit();
  running_.reset();
  // Nodes that outlive this director (made and never added, or held by a test) find it gone. Their
  // actions are forgotten by the action runner as it goes; their timers and listeners go with the
  // scheduler and the dispatcher.
  link_->director_ = nullptr;
  DirectorLink::release(link_);
  if (g_current == this) g_current = previous_;
}

void Director::setFrameSize(Size s) {
  frameSize_ = s;
  if (view_) view_->setFrameSize(s);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (scene) scene->joinDirector(link_);  // made while another was current, or none was
  if (running_) {
    replaceScene(std::move(scene));
    return;
  }
  startScene(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
  if (!scene) return;
  if (holdingScene()) {  // this request comes later than the held one, and wins
    held_ = {};
    platform_.arrival->waiting(false);
  }
  scene->joinDirector(link_);
  pending_ = std::move(scene);  // an earlier request of this frame is released here, never entered
  pendingFade_ = fadeSeconds;
  // The scene on its way out calls no more timers, not even later in this frame: what it shows
  // when it asked to go is what its fade shows.
  if (running_) scheduler_.pauseUnder(running_.get());
}

void Director::replaceSceneWhenArrived(std::string_view type, SceneMaker make, float fadeSeconds) {
  if (!make) return;
  if (!platform_.arrival || platform_.arrival->screenArrived(type)) {
    replaceScene(make(), fadeSeconds);
    return;
  }
  const bool wasHolding = holdingScene();
  held_ = {std::string(type), std::move(make), fadeSeconds};
  pending_.reset();  // an earlier request of this frame is released, as replaceScene would
  if (!wasHolding) platform_.arrival->waiting(true);
}

bool Director::stillHolding() {
  if (!holdingScene()) return false;
  if (!platform_.arrival->screenArrived(held_.type)) return true;
  HeldScene held = std::move(held_);
  held_ = {};
  platform_.arrival->waiting(false);
  // A screen that cannot be made (null) leaves the running one on screen, as replaceScene does.
  replaceScene(held.make(), held.fade);
  return false;
}

void Director::startScene(std::unique_ptr<Scene> scene) {
  running_ = std::move(scene);
  running_->onEnter();
  const auto& kids = running_->children();
  log_.sceneStarted(kids.empty() ? running_->typeName() : kids.front()->typeName());
}

void Director::finishTransition() {
  if (!outgoing_) return;
  outgoing_->onExit();
  outgoing_.reset();
  fadeDuration_ = fadeElapsed_ = 0;
}

void Director::applyPending() {
  if (!pending_) return;
  std::unique_ptr<Scene> next = std::move(pending_);
  finishTransition();  // a new replacement cuts a fade in progress short
  if (pendingFade_ > 0 && running_) {
    outgoing_ = std::move(running_);
    scheduler_.pauseUnder(outgoing_.get());
    dispatcher_.cancelAllTouches();
    fadeDuration_ = pendingFade_;
    fadeElapsed_ = 0;
    startScene(std::move(next));
    return;
  }
  std::unique_ptr<Scene> old = std::move(running_);
  if (old) old->onExit();
  startScene(std::move(next));
  old.reset();
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 scenePoint) {
  touches_.push_back({phase, id, scenePoint});
}

void Director::stepTree(Node& node, float dt) {
  // Only subtrees with something that wants stepping are entered: a scene of still sprites costs
  // one test here, a still crowd beside one moving sprite a memchr over its quiet bytes.
  if (!node.isRunning() || node.steppers_ == 0) return;
  node.stepActions(dt);
  if (node.wantsUpdate()) node.update(dt);
  stepChildren(node, dt);
}

void Director::stepChildren(Node& node, float dt) {
  const auto& kids = node.children();
  // Index loop, reading the bytes and the size afresh: an update may add children, run actions on
  // later siblings or send itself to sleep.
  for (std::size_t i = firstClear(node.quiet_, 0); i < kids.size(); i = firstClear(node.quiet_, i + 1)) {
    Node& child = *kids[i];
    if (!child.children_.empty()) {
      stepTree(child, dt);
      continue;
    }
    // A leaf (the common moving sprite) is stepped here, without a call of its own; its byte says
    // it has something to step.
    if (!child.isRunning()) continue;
    child.stepActions(dt);
    if (child.wantsUpdate()) child.update(dt);
    // Children its update (or an action's callback) just gave it start in this frame too.
    if (!child.children_.empty()) stepChildren(child, dt);
  }
}

void Director::tick(float dt) {
  if (!animating_) {
    touches_.clear();
    return;
  }
  ++frame_;
  audio_.poll();
  if (stillHolding()) {
    // The last frame stays on screen as it was: nothing steps, no touch lands, nothing is drawn again.
    touches_.clear();
    return;
  }
  std::swap(touches_, dispatching_);
  for (const QueuedTouch& t : dispatching_)
    if (!outgoing_ && running_) dispatcher_.dispatch(t.phase, t.id, t.point, running_.get());
  dispatching_.clear();

  scheduler_.tick(dt, frame_);
  actions_.step(dt);  // every running node's actions, in one pass before the update walk
  if (running_) stepTree(*running_, dt);
  if (outgoing_) stepTree(*outgoing_, dt);
  actions_.endFrame();
  if (outgoing_) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_ - kEpsilon) finishTransition();
  }
  applyPending();
  textures_.settleArrivals();
  buildDrawList();
  if (platform_.renderer) platform_.renderer->render(drawList_, textures_);
}

const Scene* Director::sceneOnScreen() const {
  if (outgoing_ && fadeElapsed_ < fadeDuration_ / 2) return outgoing_.get();
  return running_.get();
}

void Director::emitTree(const Node& node, const Affine& parent, std::uint8_t opacity) {
  if (!node.visible_) return;
  const Affine world = parent * node.localTransform();
  const std::uint8_t op = inherit(opacity, node.opacity_);
  if (node.awake_ == 0) {  // a leaf, or only sleepers below: the children are not looked at
    drawNode(node, world, op);
    return;
  }
  // Children below z 0 first, then the node itself, then the rest; dormant children draw nothing,
  // so they are skipped without being looked at. Drawing changes no node, so the list is read once;
  // with no sleepers among the children (the common case) their bytes are not read either.
  const auto& kids = node.children();
  const std::size_t count = kids.size();
  bool drewSelf = false;
  const bool straight = world.b == 0 && world.c == 0;  // neither turned nor sheared
  const auto visit = [&](const Node& child) __attribute__((always_inline)) {
    if (!drewSelf && child.z_ >= 0) {
      drawNode(node, world, op);
      drewSelf = true;
    }
    if (!child.visible_) return;
    if (child.awake_ == 0 && child.image_) {
      // The common sprite, drawn here without a call of its own.
      if (!straight || child.rotation_ != 0 ||
          !drawStraight(drawList_, *child.image_, world, child, inherit(op, child.opacity_)))
        drawImageChild(child, world, op);
      return;
    }
    emitTree(child, world, op);
  };
  if (node.awake_ == count) {
    // Children lie wherever the heap put them: ask for the ones ahead (what is drawn lies in a
    // node's first 64 bytes, one line); the last few have none ahead, so they need no test.
    std::size_t i = 0;
    for (; i + kAhead < count; ++i) {
      __builtin_prefetch(kids[i + kAhead].get());
      visit(*kids[i]);
    }
    for (; i < count; ++i) visit(*kids[i]);
  } else {
    std::size_t seen = 0;
    for (std::size_t i = firstClear(node.asleep_, 0); i < count && seen < node.awake_;
         i = firstClear(node.asleep_, i + 1), ++seen)
      visit(*kids[i]);
  }
  if (!drewSelf) drawNode(node, world, op);
}

void Director::drawImageChild(const Node& child, const Affine& parent, std::uint8_t opacity) {
  drawImage(drawList_, *child.image_, parent * child.localTransform(), child.color_,
            inherit(opacity, child.opacity_));
}

void Director::drawNode(const Node& node, const Affine& world, std::uint8_t opacity) {
  if (node.image_)
    drawImage(drawList_, *node.image_, world, node.color_, opacity);
  else
    node.draw(drawList_, world, opacity);
}

void Director::buildDrawList() {
  drawList_.clear();
  drawList_.setScreen(frameSize_);
  if (const Scene* s = sceneOnScreen()) emitTree(*s, Affine{}, 255);
  if (outgoing_ && fadeDuration_ > 0) {
    const float half = fadeDuration_ / 2;
    const float k = fadeElapsed_ < half ? fadeElapsed_ / half : 1 - (fadeElapsed_ - half) / half;
    drawList_.setFade(static_cast<std::uint8_t>(std::clamp(k, 0.0f, 1.0f) * 255 + 0.5f));
  }
}

}  // namespace engine
