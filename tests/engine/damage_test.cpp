// The changed part of a frame: which pixels can differ between two frames' quads.
#include "engine/damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Damage;
using engine::Quad;

// The corners go round the box, so 0 and 2 are opposite each other. The edges run along the axes;
// a turned quad has to set its corners by hand.
Quad box(float x0, float y0, float x1, float y1, engine::TextureId texture = 1) {
  Quad q;
  q.texture = texture;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  return q;
}

// A screen of 1000 x 800: a background over all of it, a button, a picture over the button's
// corner, a badge far away.
std::vector<Quad> frame() {
  // The cases change these by index: 0 the background, 1 the button, 2 the picture, 3 the badge.
  // Button and picture overlap from x 180 to 200 and y 140 to 150.
  return {box(0, 0, 1000, 800, 1), box(100, 100, 200, 150, 2), box(180, 140, 260, 220, 3),
          box(800, 600, 850, 650, 4)};
}

struct Case {
  const char* what;
  std::function<void(std::vector<Quad>&)> change;
  // In the same coordinates as the quads: left, low y, right, high y. When something changed it
  // covers the old and the new place, so a button moved from 100..200 to 110..210 gives x 100 to
  // 210.
  Damage expect;  // empty: nothing changed
};

TEST(DamageTest, IsTheBoxOfWhatChangedBeforeAndAfter) {
  const Case cases[] = {
      {"nothing", [](std::vector<Quad>&) {}, Damage{}},
      {"the button moves: where it was and where it is",
       [](std::vector<Quad>& f) { f[1] = box(110, 90, 210, 140, 2); }, Damage{100, 90, 210, 150}},
      {"a tint alone: the quad's own box", [](std::vector<Quad>& f) { f[3].g = 10; },
       Damage{800, 600, 850, 650}},
      {"two changes far apart, the picture between them unchanged: the box round both, not the background",
       [](std::vector<Quad>& f) {
         // Button and badge differ, so the result runs from the button's corner at 100, 100 to the
         // badge's at 850, 650. The background has the same list position and content in both
         // frames and must not widen it to the whole screen.
         f[1].a = 100;
         f[3].a = 100;
       },
       Damage{100, 100, 850, 650}},
      {"a quad more on top", [](std::vector<Quad>& f) { f.push_back(box(500, 500, 520, 530, 5)); },
       Damage{500, 500, 520, 530}},
      {"a quad more between others: only it",
       [](std::vector<Quad>& f) { f.insert(f.begin() + 2, box(400, 400, 410, 420, 5)); },
       Damage{400, 400, 410, 420}},
      {"a quad gone from between others: only it", [](std::vector<Quad>& f) { f.erase(f.begin() + 2); },
       Damage{180, 140, 260, 220}},
      {"a quad gone and another changed after it: everything between",
       [](std::vector<Quad>& f) {
         f.erase(f.begin() + 1);
         // After the erase the badge has moved down from index 3 to 2, so this changes the badge
         // and not the picture.
         f[2].r = 0;
       },
       Damage{100, 100, 850, 650}},
      {"two quads change places: only where the one now above lies",
       [](std::vector<Quad>& f) { std::swap(f[1], f[2]); }, Damage{180, 140, 260, 220}},
      {"a spark comes while the button changes: the two, not the picture between",
       [](std::vector<Quad>& f) {
         f[1].g = 7;
         // The spark goes in after the picture and lies at 150..160 by 120..130, inside the
         // button's box, so the union is just the button's box.
         f.insert(f.begin() + 3, box(150, 120, 160, 130, 5));
       },
       Damage{100, 100, 200, 150}},
      {"a turned quad: the box round its corners",
       [](std::vector<Quad>& f) {
         // A diamond round 825, 625 that reaches 35 each way: 790 to 860 across and 590 to 660 up.
         // That already contains the old badge at 800..850 by 600..650, so the union is the
         // diamond's own box.
         Quad& q = f[3];
         q.corners[0] = {825, 590};
         q.corners[1] = {860, 625};
         q.corners[2] = {825, 660};
         q.corners[3] = {790, 625};
       },
       Damage{790, 590, 860, 660}},
      {"cut to the screen", [](std::vector<Quad>& f) { f[3] = box(950, 700, 1200, 900, 4); },
       Damage{800, 600, 1000, 800}},
      {"a corner that is not a number: the whole screen",
       [](std::vector<Quad>& f) { f[3].corners[2].x = NAN; }, Damage{0, 0, 1000, 800}},
      {"the background changes: the whole screen", [](std::vector<Quad>& f) { f[0].texture = 9; },
       Damage{0, 0, 1000, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Quad> after = frame();
    c.change(after);
    // The frame before is built afresh, so the change made to the copy cannot reach it. The last
    // argument is the screen that the box is cut to.
    const Damage d = engine::damageBetween(frame(), after, {1000, 800});
    // Emptiness is compared first and the loop goes on to the next case, because the corners of an
    // empty box carry no meaning to compare.
    ASSERT_EQ(d.empty(), c.expect.empty());
    if (d.empty()) continue;
    EXPECT_FLOAT_EQ(d.x0, c.expect.x0);
    EXPECT_FLOAT_EQ(d.y0, c.expect.y0);
    EXPECT_FLOAT_EQ(d.x1, c.expect.x1);
    EXPECT_FLOAT_EQ(d.y1, c.expect.y1);
  }
}

TEST(DamageTest, AQuadTouchesTheBoxWhenTheirBoxesMeetEdgesIncluded) {
  const Damage d{100, 100, 200, 200};
  EXPECT_TRUE(d.touches(box(150, 150, 160, 160))) << "inside";
  EXPECT_TRUE(d.touches(box(0, 0, 1000, 800))) << "all round it";
  // The quad starts at x 200, exactly where the box ends. Sharing an edge counts as touching,
  // while 201 in the next check does not.
  EXPECT_TRUE(d.touches(box(200, 120, 250, 130))) << "edge to edge";
  EXPECT_FALSE(d.touches(box(201, 120, 250, 130))) << "a pixel off";
  EXPECT_FALSE(d.touches(box(120, 0, 130, 99))) << "below";
  // Even a quad over the whole screen must not touch it, so emptiness has to be decided apart from
  // the overlap of the edges.
  EXPECT_FALSE(Damage{}.touches(box(0, 0, 1000, 800))) << "an empty box touches nothing";
}

}  // namespace
