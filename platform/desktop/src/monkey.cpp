// Choosing random gestures.
#include "platform/desktop/monkey.h"

#include <algorithm>
#include <functional>

#include "engine/node.h"
#include "engine/scroll_view.h"

namespace platform {

using Kind = ScriptCommand::Kind;

namespace {
// A picture covering more than this share of the screen is taken for a background.
constexpr float kMaxTargetShare = 0.5f;
}  // namespace

Monkey::Monkey(std::uint32_t seed, GridMapping grid) : rng_(seed), grid_(grid) {}

std::uint32_t Monkey::below(std::uint32_t n) {
  return n ? static_cast<std::uint32_t>(rng_() % n) : 0;
}
float Monkey::unit() {
  return static_cast<float>(rng_() >> 8) / 16777216.0f;
}

engine::Vec2 Monkey::pointIn(const engine::Rect& r) {
  return {r.minX() + unit() * r.size.width, r.minY() + unit() * r.size.height};
}

engine::Vec2 Monkey::anyPoint(const std::vector<Picture>& targets) {
  if (!targets.empty() && below(3) != 0)
    return pointIn(targets[below(static_cast<std::uint32_t>(targets.size()))].box);
  const engine::Size v = grid_.visible();
  return pointIn(engine::Rect(0, 0, v.width, v.height));
}

Monkey::Gesture Monkey::pick(bool canScroll) {
  // How often each gesture comes, out of the sum of the weights; a screen with a scrolling view is
  // scrolled as often as a child would.
  struct Weighted {
    int weight;
    Gesture gesture;
  };
  static constexpr Weighted kMix[] = {
      {50, Gesture::TapTarget}, {10, Gesture::TapAnywhere}, {10, Gesture::Burst},
      {15, Gesture::Drag},      {30, Gesture::Scroll},      {15, Gesture::Fingers},
      {6, Gesture::Hold},       {8, Gesture::Pause},        {3, Gesture::Lifecycle}};
  int total = 0;
  for (const Weighted& w : kMix)
    if (canScroll || w.gesture != Gesture::Scroll) total += w.weight;
  int r = static_cast<int>(below(static_cast<std::uint32_t>(total)));
  for (const Weighted& w : kMix) {
    if (!canScroll && w.gesture == Gesture::Scroll) continue;
    if (r < w.weight) return w.gesture;
    r -= w.weight;
  }
  return Gesture::Pause;
}

void Monkey::drag(std::vector<ScriptCommand>& out, engine::Vec2 from, engine::Vec2 to, bool slow) {
  // A slow drag rests before it lets go, so that a scrolling view stops where it was dragged
  // instead of flinging to its end.
  const int steps = 5 + static_cast<int>(below(25));
  touch(out, Kind::Down, from, 0);
  for (int i = 1; i <= steps; ++i) {
    touch(out, Kind::Move, from + (to - from) * (float(i) / steps), 0);
    if (slow) wait(out, 1 + static_cast<int>(below(4)));
    // Now and then the app is sent away with the finger on the glass: its touch is cancelled, and
    // the moves and the lift that follow belong to no touch.
    if (below(64) == 0) trip(out);
  }
  if (slow) wait(out, 12);
  touch(out, Kind::Up, to, 0);
  wait(out, 10 + static_cast<int>(below(20)));
}

bool Monkey::allTapped(const std::string& screen, const std::vector<Picture>& aims) {
  const auto& counts = taps_[screen];
  for (const Picture& p : aims)
    if (!counts.count(p.key)) return false;
  return true;
}

const engine::Rect& Monkey::leastTapped(const std::string& screen, const std::vector<Picture>& aims) {
  auto& counts = taps_[screen];
  int fewest = -1;
  std::vector<std::size_t> best;
  for (std::size_t i = 0; i < aims.size(); ++i) {
    const int n = counts[aims[i].key];
    if (fewest < 0 || n < fewest) {
      fewest = n;
      best.clear();
    }
    if (n == fewest) best.push_back(i);
  }
  const Picture& chosen = aims[best[below(static_cast<std::uint32_t>(best.size()))]];
  ++counts[chosen.key];
  return chosen.box;
}

Monkey::Targets Monkey::targets(const engine::Node* scene) const {
  Targets out;
  if (!scene) return out;
  const engine::Size v = grid_.visible();
  const engine::Rect screen(0, 0, v.width, v.height);
  std::function<void(const engine::Node&, const engine::Affine&, const std::string&)> walk =
      [&](const engine::Node& n, const engine::Affine& parent, const std::string& path) {
        if (!n.isVisible()) return;
        const engine::Affine world = parent * n.localTransform();
        const auto* scroller = dynamic_cast<const engine::ScrollView*>(&n);
        const bool scrolls = scroller != nullptr;
        if (n.imageName() || scrolls) {
          const engine::Rect box = engine::transformRect(world, n.localBounds());
          const bool background = box.size.width * box.size.height > kMaxTargetShare * v.width * v.height;
          if (!box.empty() && box.intersects(screen) && (scrolls || !background)) {
            // Aim at the part on screen.
            const float x0 = std::max(box.minX(), 0.0f), y0 = std::max(box.minY(), 0.0f);
            const float x1 = std::min(box.maxX(), v.width), y1 = std::min(box.maxY(), v.height);
            const engine::Rect onScreen(x0, y0, x1 - x0, y1 - y0);
            if (scroller) {
              const auto d = scroller->direction();
              // Content hidden past the view's right (top) edge comes into view as the finger moves left
              // (down).
              const engine::Vec2 at = scroller->innerContainer()->position();
              const engine::Size inner = scroller->innerContainerSize(), view = scroller->contentSize();
              const float right = inner.width + at.x - view.width, left = -at.x;
              const float top = inner.height + at.y - view.height, bottom = -at.y;
              const engine::Vec2 reveal{right > left   ? -1.0f
                                        : right < left ? 1.0f
                                                       : 0.0f,
                                        top > bottom   ? -1.0f
                                        : top < bottom ? 1.0f
                                                       : 0.0f};
              out.scrollViews.push_back({onScreen, d != engine::ScrollView::Direction::Vertical,
                                         d != engine::ScrollView::Direction::Horizontal, reveal});
            } else {
              out.pictures.push_back({onScreen, path + ":" + *n.imageName()});
            }
          }
        }
        for (std::size_t i = 0; i < n.children().size(); ++i)
          walk(*n.children()[i], world, path + "/" + std::to_string(i));
      };
  walk(*scene, engine::Affine{}, "");
  return out;
}

void Monkey::touch(std::vector<ScriptCommand>& out, Kind kind, engine::Vec2 scene, int finger) const {
  ScriptCommand c;
  c.kind = kind;
  c.point = grid_.toGrid(scene);
  c.finger = finger;
  out.push_back(c);
}

void Monkey::lifecycle(std::vector<ScriptCommand>& out, Kind kind) {
  ScriptCommand c;
  c.kind = kind;
  out.push_back(c);
}

void Monkey::trip(std::vector<ScriptCommand>& out) {
  lifecycle(out, Kind::Background);
  wait(out, static_cast<int>(below(30)));
  lifecycle(out, Kind::Foreground);
  wait(out, static_cast<int>(below(6)));
}

std::vector<ScriptCommand> Monkey::finish() {
  std::vector<ScriptCommand> out;
  if (held_) touch(out, Kind::Up, heldAt_, kHeldFinger);
  held_ = false;
  return out;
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
  const Targets found = targets(scene);
  const std::vector<Picture>& aims = found.pictures;
  // The screen is known by the type of the scene's first child (its layer), as the scene lines name it.
  const std::string screen =
      scene && !scene->children().empty() ? std::string(scene->children().front()->typeName()) : "";
  Gesture gesture = pick(!found.scrollViews.empty());
  // Once everything in view has been tapped on this screen, a scrolling view is scrolled to bring
  // more into view before anything is tapped again.
  if (gesture == Gesture::TapTarget && !found.scrollViews.empty() && !aims.empty() && allTapped(screen, aims))
    gesture = Gesture::Scroll;
  switch (gesture) {
    case Gesture::TapTarget:
    case Gesture::TapAnywhere: {
      const bool aimed = gesture == Gesture::TapTarget && !aims.empty();
      const engine::Vec2 p = aimed ? pointIn(leastTapped(screen, aims)) : anyPoint({});
      touch(out, Kind::Down, p, 0);
      wait(out, static_cast<int>(below(6)));
      touch(out, Kind::Up, p, 0);
      wait(out, 6 + static_cast<int>(below(24)));
      break;
    }
    case Gesture::Burst: {
      // Quick taps, a few frames apart: they land during the fade or the scene change the first one
      // started, and on a screen's buttons twice in a row.
      for (int n = 3 + static_cast<int>(below(6)); n > 0; --n) {
        const engine::Vec2 p = aims.empty() ? anyPoint({}) : pointIn(leastTapped(screen, aims));
        touch(out, Kind::Down, p, 0);
        touch(out, Kind::Up, p, 0);
        wait(out, static_cast<int>(below(4)));
      }
      wait(out, 6 + static_cast<int>(below(24)));
      break;
    }
    case Gesture::Hold:
      // A finger rests on the screen while the other gestures go on, until a later Hold lifts it,
      // perhaps on another screen, perhaps after the app went away and came back.
      if (held_) {
        heldAt_ = heldAt_ + engine::Vec2(unit() * 30 - 15, unit() * 30 - 15);
        touch(out, Kind::Move, heldAt_, kHeldFinger);
        touch(out, Kind::Up, heldAt_, kHeldFinger);
        held_ = false;
      } else {
        heldAt_ = anyPoint(aims);
        touch(out, Kind::Down, heldAt_, kHeldFinger);
        held_ = true;
      }
      wait(out, 2 + static_cast<int>(below(10)));
      break;
    case Gesture::Drag:
      drag(out, anyPoint(aims), anyPoint(aims), below(2) == 0);
      break;
    case Gesture::Scroll: {
      // Along a scrolling view's axes, by a third to nine tenths of the screen either way: slowly,
      // or flung so that it glides on.
      const ScrollArea& view = found.scrollViews[below(static_cast<std::uint32_t>(found.scrollViews.size()))];
      const engine::Size v = grid_.visible();
      const engine::Vec2 from = pointIn(view.box);
      // Three times in four towards what is hidden.
      auto by = [&](bool along, float reveal, float length) {
        const float sign = reveal != 0 && below(4) != 0 ? reveal : (below(2) ? 1.0f : -1.0f);
        return along ? (unit() * 0.6f + 0.3f) * sign * length : 0.0f;
      };
      const engine::Vec2 to = {
          std::clamp(from.x + by(view.acrossX, view.reveal.x, v.width), 0.0f, v.width),
          std::clamp(from.y + by(view.acrossY, view.reveal.y, v.height), 0.0f, v.height)};
      drag(out, from, to, below(2) == 0);
      break;
    }
    case Gesture::Fingers: {
      const int n = 2 + static_cast<int>(below(3));
      std::vector<engine::Vec2> at;
      for (int f = 0; f < n; ++f) {
        at.push_back(anyPoint(aims));
        touch(out, Kind::Down, at.back(), f);
      }
      for (int m = static_cast<int>(below(8)); m > 0; --m) {
        const int f = static_cast<int>(below(static_cast<std::uint32_t>(n)));
        at[f] = at[f] + engine::Vec2(unit() * 40 - 20, unit() * 40 - 20);
        touch(out, Kind::Move, at[f], f);
      }
      std::vector<int> order(static_cast<std::size_t>(n));
      for (int f = 0; f < n; ++f) order[static_cast<std::size_t>(f)] = f;
      for (int i = n - 1; i > 0; --i) std::swap(order[i], order[below(static_cast<std::uint32_t>(i + 1))]);
      for (int f : order) touch(out, Kind::Up, at[f], f);
      wait(out, 10 + static_cast<int>(below(20)));
      break;
    }
    case Gesture::Pause:
      wait(out, 12 + static_cast<int>(below(140)));
      break;
    case Gesture::Lifecycle:
      trip(out);
      wait(out, 5);
      break;
  }
  return out;
}

}  // namespace platform
