// Choosing random gestures.
#include "platform/monkey.h"

#include <algorithm>
#include <functional>

#include "engine/node.h"

namespace platform {

using Kind = ScriptCommand::Kind;

namespace {
// A picture covering more than this share of the screen is taken for a background.
constexpr float kMaxTargetShare = 0.5f;
}  // namespace

Monkey::Monkey(std::uint32_t seed, GridMapping grid) : rng_(seed), grid_(grid) {}

// For n = 0 this gives 0 without dividing and without drawing from rng_.
std::uint32_t Monkey::below(std::uint32_t n) { return n ? static_cast<std::uint32_t>(rng_() % n) : 0; }
// The top 24 bits of a draw over 2^24. A float holds every 24-bit integer exactly, so the result
// cannot round up to 1.
float Monkey::unit() { return static_cast<float>(rng_() >> 8) / 16777216.0f; }

// Braces evaluate left to right, so x is drawn before y; swapping the draws would change what a
// seed plays.
engine::Vec2 Monkey::pointIn(const engine::Rect& r) {
  return {r.minX() + unit() * r.size.width, r.minY() + unit() * r.size.height};
}

// Two times in three a point in a random target, otherwise anywhere on the visible screen. With no
// targets the choice itself draws no number.
engine::Vec2 Monkey::anyPoint(const std::vector<engine::Rect>& targets) {
  if (!targets.empty() && below(3) != 0) return pointIn(targets[below(static_cast<std::uint32_t>(targets.size()))]);
  const engine::Size v = grid_.visible();
  return pointIn(engine::Rect(0, 0, v.width, v.height));
}

Monkey::Gesture Monkey::pick() {
  // How often each gesture comes, out of the sum of the weights.
  struct Weighted {
    int weight;
    Gesture gesture;
  };
  static constexpr Weighted kMix[] = {{50, Gesture::TapTarget}, {10, Gesture::TapAnywhere}, {15, Gesture::Drag},
                                      {15, Gesture::Fingers},   {8, Gesture::Pause},        {2, Gesture::Lifecycle}};
  int total = 0;
  for (const Weighted& w : kMix) total += w.weight;
  int r = static_cast<int>(below(static_cast<std::uint32_t>(total)));
  // Walks r down through the weights, which add up to 100. With r = 65: 65 - 50 = 15, 15 - 10 = 5,
  // and 5 is below 15, so Drag.
  for (const Weighted& w : kMix) {
    if (r < w.weight) return w.gesture;
    r -= w.weight;
  }
  // r starts below the total, so the loop has returned by now; this gives the function a value on
  // every path.
  return Gesture::Pause;
}

std::vector<engine::Rect> Monkey::targets(const engine::Node* scene) const {
  std::vector<engine::Rect> out;
  if (!scene) return out;
  const engine::Size v = grid_.visible();
  const engine::Rect screen(0, 0, v.width, v.height);
  std::function<void(const engine::Node&, const engine::Affine&)> walk = [&](const engine::Node& n,
                                                                           const engine::Affine& parent) {
    // An invisible node hides its whole subtree, so its children are not visited either.
    if (!n.isVisible()) return;
    const engine::Affine world = parent * n.localTransform();
    if (n.imageName()) {
      const engine::Rect box = engine::transformRect(world, n.localBounds());
      // The share is measured on the whole box, before clipping. On a 1024 x 768 screen the limit
      // is 393216, so an 800 x 600 picture (480000) is left out even when only a corner of it
      // shows.
      if (!box.empty() && box.intersects(screen) &&
          box.size.width * box.size.height <= kMaxTargetShare * v.width * v.height) {
        // Aim at the part on screen.
        const float x0 = std::max(box.minX(), 0.0f), y0 = std::max(box.minY(), 0.0f);
        const float x1 = std::min(box.maxX(), v.width), y1 = std::min(box.maxY(), v.height);
        out.emplace_back(x0, y0, x1 - x0, y1 - y0);
      }
    }
    for (const auto& child : n.children()) walk(*child, world);
  };
  walk(*scene, engine::Affine{});
  return out;
}

void Monkey::touch(std::vector<ScriptCommand>& out, Kind kind, engine::Vec2 scene, int finger) const {
  ScriptCommand c;
  c.kind = kind;
  // Points are chosen in scene coordinates, but commands carry grid points.
  c.point = grid_.toGrid(scene);
  c.finger = finger;
  out.push_back(c);
}

void Monkey::wait(std::vector<ScriptCommand>& out, int frames) {
  if (frames <= 0) return;
  ScriptCommand c;
  c.kind = Kind::Wait;
  c.seconds = frames / 60.0;
  out.push_back(c);
}

std::vector<ScriptCommand> Monkey::nextGesture(const engine::Node* scene) {
  std::vector<ScriptCommand> out;
  // Collecting targets draws no random numbers, but how many there are steers later draws: a seed
  // repeats its gestures only over the same scenes.
  const std::vector<engine::Rect> aims = targets(scene);
  const Gesture gesture = pick();
  switch (gesture) {
    case Gesture::TapTarget:
    case Gesture::TapAnywhere: {
      const bool aimed = gesture == Gesture::TapTarget && !aims.empty();
      // Without an aim the empty list makes anyPoint() use the whole screen.
      const engine::Vec2 p = aimed ? pointIn(aims[below(static_cast<std::uint32_t>(aims.size()))]) : anyPoint({});
      touch(out, Kind::Down, p, 0);
      wait(out, static_cast<int>(below(6)));
      touch(out, Kind::Up, p, 0);
      wait(out, 10 + static_cast<int>(below(30)));
      break;
    }
    case Gesture::Drag: {
      const engine::Vec2 from = anyPoint(aims), to = anyPoint(aims);
      const int steps = 5 + static_cast<int>(below(25));
      touch(out, Kind::Down, from, 0);
      // Move i lies i/steps of the way along a straight line, so the last one arrives where the
      // finger lifts. No wait is put between the moves.
      for (int i = 1; i <= steps; ++i) touch(out, Kind::Move, from + (to - from) * (float(i) / steps), 0);
      touch(out, Kind::Up, to, 0);
      wait(out, 10 + static_cast<int>(below(20)));
      break;
    }
    case Gesture::Fingers: {
      // Two to four fingers, with ids 0 to n - 1.
      const int n = 2 + static_cast<int>(below(3));
      std::vector<engine::Vec2> at;
      for (int f = 0; f < n; ++f) {
        at.push_back(anyPoint(aims));
        touch(out, Kind::Down, at.back(), f);
      }
      for (int m = static_cast<int>(below(8)); m > 0; --m) {
        const int f = static_cast<int>(below(static_cast<std::uint32_t>(n)));
        // at[f] follows the finger, so its next move and its lift start from the latest point;
        // each move shifts it by up to 20 scene units per axis.
        at[f] = at[f] + engine::Vec2(unit() * 40 - 20, unit() * 40 - 20);
        touch(out, Kind::Move, at[f], f);
      }
      std::vector<int> order(static_cast<std::size_t>(n));
      for (int f = 0; f < n; ++f) order[static_cast<std::size_t>(f)] = f;
      // A Fisher-Yates shuffle: the fingers lift in random order, each exactly once.
      for (int i = n - 1; i > 0; --i) std::swap(order[i], order[below(static_cast<std::uint32_t>(i + 1))]);
      for (int f : order) touch(out, Kind::Up, at[f], f);
      wait(out, 10 + static_cast<int>(below(20)));
      break;
    }
    case Gesture::Pause:
      // 12 to 151 frames, about 0.2 to 2.5 s.
      wait(out, 12 + static_cast<int>(below(140)));
      break;
    // Background and Foreground belong to one gesture, so a completed gesture does not leave the
    // game in the background.
    case Gesture::Lifecycle: {
      ScriptCommand c;
      c.kind = Kind::Background;
      out.push_back(c);
      wait(out, static_cast<int>(below(30)));
      c.kind = Kind::Foreground;
      out.push_back(c);
      wait(out, 5);
      break;
    }
  }
  return out;
}

}  // namespace platform
