// The part of the screen a frame changes, read from its quads and the last frame's: a renderer that
// kept the last frame's pixels need only draw that part again.
//
// Why quads and not per-node dirty marks: the draw list is the whole of what a frame shows, so a
// difference found there cannot be missed (a node's picture, transform, colour, visibility, a
// particle, a parent's move, a change of drawing order all land in it), and the comparison is the
// one the redraw gate makes anyway, in the same pass. Marks on nodes would have to be set by every
// setter and every action, and one forgotten would leave stale pixels on screen.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

// An axis-aligned box of scene pixels (y up), edges included; empty when nothing changed.
struct Damage {
  float x0 = 0, y0 = 0, x1 = -1, y1 = -1;

  bool empty() const { return !(x1 >= x0) || !(y1 >= y0); }
  float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
  // Grows the box round every pixel the quad can touch.
  void add(const Quad& q);
  // Whether the quad can touch a pixel inside the box.
  bool touches(const Quad& q) const;
};

// What changes from `before` to `after`, two frames' quads in drawing order on a screen of
// `screen`, the box cut to the screen. A pixel outside the box is covered by the same quads in
// the same order in both frames, so it shows the same; inside, every quad that touches it must be
// drawn again, in order, over the cleared background, whether it changed or not.
//
// The quads of the two frames are matched in order, greedily: quads in place compared one to one (a
// pulsing button, a tint), quads that came or went found by looking a few places ahead (a spark
// born while the button pulses). What is not matched counts, so a burst of many quads at once
// widens the box to everything between it and the common tail. Costs about one pass over the
// quads, a few more comparisons for each one that changed.
Damage damageBetween(const std::vector<Quad>& before, const std::vector<Quad>& after, Size screen);
// The same, told that the first `head` quads of both are equal (the redraw gate has just compared
// them): they are not compared again.
Damage damageBetween(const std::vector<Quad>& before, const std::vector<Quad>& after, Size screen,
                     std::size_t head);

}  // namespace engine
