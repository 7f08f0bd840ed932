// The changed part of a frame.
#include "engine/damage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

struct Bounds {
  float x0, y0, x1, y1;
};

Bounds boundsOf(const Quad& q) {
  const Vec2(&c)[4] = q.corners;
  return {std::min(std::min(c[0].x, c[1].x), std::min(c[2].x, c[3].x)),
          std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y)),
          std::max(std::max(c[0].x, c[1].x), std::max(c[2].x, c[3].x)),
          std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y))};
}

// std::min and std::max can pass a NaN by or drop it, as the order falls: the corners are asked.
bool finite(const Quad& q) {
  for (const Vec2& p : q.corners)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

}  // namespace

void Damage::add(const Quad& q) {
  // A corner of NaN or infinity has no bounds to speak of: the whole screen, once cut to it.
  const Bounds b = finite(q) ? boundsOf(q) : Bounds{-INFINITY, -INFINITY, INFINITY, INFINITY};
  if (empty()) {
    x0 = b.x0;
    y0 = b.y0;
    x1 = b.x1;
    y1 = b.y1;
    return;
  }
  x0 = std::min(x0, b.x0);
  y0 = std::min(y0, b.y0);
  x1 = std::max(x1, b.x1);
  y1 = std::max(y1, b.y1);
}

bool Damage::touches(const Quad& q) const {
  if (!finite(q)) return !empty();
  const Bounds b = boundsOf(q);
  return !empty() && b.x1 >= x0 && b.x0 <= x1 && b.y1 >= y0 && b.y0 <= y1;
}

Damage damageBetween(const std::vector<Quad>& before, const std::vector<Quad>& after, Size screen) {
  return damageBetween(before, after, screen, 0);
}

Damage damageBetween(const std::vector<Quad>& before, const std::vector<Quad>& after, Size screen,
                     std::size_t head) {
  // Any quads matched in order, equal pairs only, will do: a pixel outside every unmatched quad is
  // covered by the same matched quads, in the same order, in both frames. The matching is greedy:
  // the common head and tail, then a quad looked for a few places ahead in the other list (quads
  // that came or went), else taken as changed in place.
  constexpr std::size_t kLookAhead = 8;
  const std::size_t shorter = std::min(before.size(), after.size());
  head = std::min(head, shorter);
  while (head < shorter && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  const std::size_t bEnd = before.size() - tail, aEnd = after.size() - tail;
  Damage d;
  std::size_t b = head, a = head;
  // Whether before[b] turns up within the next few of after (quads came), or after[a] within the
  // next few of before (quads went): how far, or 0.
  auto ahead = [](const std::vector<Quad>& in, std::size_t from, std::size_t end,
                  const Quad& q) -> std::size_t {
    for (std::size_t k = 1; k <= kLookAhead && from + k < end; ++k)
      if (in[from + k] == q) return k;
    return 0;
  };
  while (b < bEnd && a < aEnd) {
    if (before[b] == after[a]) {
      ++b;
      ++a;
    } else if (const std::size_t came = ahead(after, a, aEnd, before[b])) {
      for (std::size_t k = 0; k < came; ++k) d.add(after[a + k]);
      a += came;
    } else if (const std::size_t went = ahead(before, b, bEnd, after[a])) {
      for (std::size_t k = 0; k < went; ++k) d.add(before[b + k]);
      b += went;
    } else {
      d.add(before[b++]);
      d.add(after[a++]);
    }
  }
  for (; b < bEnd; ++b) d.add(before[b]);
  for (; a < aEnd; ++a) d.add(after[a]);
  if (d.empty()) return d;
  d.x0 = std::max(d.x0, 0.0f);
  d.y0 = std::max(d.y0, 0.0f);
  d.x1 = std::min(d.x1, screen.width);
  d.y1 = std::min(d.y1, screen.height);
  return d;
}

}  // namespace engine
