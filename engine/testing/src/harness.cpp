// The headless test harness.
#include "engine/testing/harness.h"

#include <cmath>

#include "engine/dump.h"

namespace engine::testing {

Harness::Harness(Size visible, std::string assetDir, Renderer* renderer, int pictureScale,
                 AssetArrival* arrival) {
  // The platform keeps pointers into this harness's members. `director_` is declared last, so it
  // is destroyed first, while they still exist.
  Platform p;
  p.assetDir = std::move(assetDir);
  p.files = &files_;
  p.frameSize = visible;
  p.images = &images_;
  p.audio = &audio_;
  p.ads = &ads_;
  p.log = &log_;
  p.renderer = renderer;
  p.pictureScale = pictureScale;
  p.arrival = arrival;
  director_ = std::make_unique<Director>(p);
}

Harness::~Harness() = default;

// Starting the first scene steps no frame; a replacement steps one, so game time moves by 1/60 s.
void Harness::run(std::unique_ptr<Scene> scene) {
  if (!director_->runningScene()) {
    director_->runWithScene(std::move(scene));
  } else {
    director_->replaceScene(std::move(scene));
    frames(1);
  }
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) director_->tick(kFrame);
}

void Harness::advance(float seconds) {
  // Rounds to the nearest frame: 0.01 s gives 0.6, so one frame, while 0.008 s gives 0.48, so
  // none.
  frames(static_cast<int>(std::lround(seconds * 60)));
}

Vec2 Harness::gridToScene(float x, float y) const {
  const Size s = visibleSize();
  // Each axis scales on its own: at 2048 x 768, grid (512, 384) becomes (1024, 384).
  return {s.width / 1024 * x, s.height / 768 * y};
}

void Harness::touchAt(TouchPhase phase, Vec2 scenePoint, int id) {
  director_->queueTouch(phase, id, scenePoint);
  frames(1);
}

void Harness::down(float gx, float gy, int id) {
  touchAt(TouchPhase::Began, gridToScene(gx, gy), id);
}
void Harness::move(float gx, float gy, int id) {
  touchAt(TouchPhase::Moved, gridToScene(gx, gy), id);
}
void Harness::up(float gx, float gy, int id) {
  touchAt(TouchPhase::Ended, gridToScene(gx, gy), id);
}
// Takes two frames, as each phase steps its own.
void Harness::tap(float gx, float gy, int id) {
  down(gx, gy, id);
  up(gx, gy, id);
}

std::vector<std::string> Harness::linesStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  // A match counts only at position 0; an empty prefix keeps every line.
  for (const auto& l : recorder_.lines())
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

std::string Harness::dump() const {
  // This asks for the scene on screen, while find and findAll search the running scene.
  const Scene* s = director_->sceneOnScreen();
  return s ? dumpJson(*s) : std::string("null");
}

namespace {
// Tests a node before its children. With `firstOnly`, `out` must start empty, since a non-empty
// `out` is what stops the search on the way back up.
void collect(Node& n, const std::function<bool(const Node&)>& pred, std::vector<Node*>& out, bool firstOnly) {
  if (pred(n)) {
    out.push_back(&n);
    if (firstOnly) return;
  }
  for (auto& c : n.children()) {
    collect(*c, pred, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace

Node* Harness::find(const std::function<bool(const Node&)>& pred) const {
  std::vector<Node*> out;
  if (Scene* s = scene()) collect(*s, pred, out, true);
  // Null means either no running scene or no match.
  return out.empty() ? nullptr : out.front();
}

std::vector<Node*> Harness::findAll(const std::function<bool(const Node&)>& pred) const {
  std::vector<Node*> out;
  if (Scene* s = scene()) collect(*s, pred, out, false);
  return out;
}

Node* Harness::findByImage(const std::string& image) const {
  return find([&](const Node& n) { return n.imageName() == image; });
}

}  // namespace engine::testing
