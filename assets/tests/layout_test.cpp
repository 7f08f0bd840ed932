// The generated images against the game's layout: no two touch targets of a screen overlap, at
// 4:3 and 16:9 and at tablet and phone sizes, and every face overlay lands on the face.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "art/face_geometry.h"
#include "image_probe.h"
#include "layout/placements.h"

namespace assets {
namespace {

std::string pathOf(const std::string& name) {
  return std::string(LUMARINE_ASSET_DIR) + "/" + name;
}

// Decodes each picture once and keeps it until the program ends, so returned references stay valid
// while the map grows. A file that fails to load is kept too, so callers must check ok().
const test::Image& image(const std::string& name) {
  static std::map<std::string, std::unique_ptr<test::Image>> cache;
  auto& slot = cache[name];
  if (!slot) slot = std::make_unique<test::Image>(pathOf(name));
  return *slot;
}

// Grid stretches each axis by its own ratio to the 1024 x 768 design size; Button scales both axes
// by the mean of the two ratios, which keeps the picture's proportions.
enum class Scale { Grid, Button, Fixed };  // Fixed: the title's Play button pulses to 1.1 on any screen
// x and y are the picture's centre on the 1024 x 768 grid, with y pointing up.
struct Target {
  const char* image;
  double x, y;
  Scale scale;
  double factor = 1;  // extra scale: a pad or entry at the top of its tap pulse
};
// Targets that are on show together. Only targets of the same screen are compared, so states that
// exclude each other need entries of their own.
struct Screen {
  const char* name;
  std::vector<Target> targets;
};

// The column of pop-out buttons at the given x, 120 grid units apart. It is added to a screen's
// own targets, so the open column is checked against them.
std::vector<Target> popout(double x) {
  return {{"menu.png", x, 620, Scale::Button},
          {"home.png", x, 500, Scale::Button},
          {"refresh.png", x, 380, Scale::Button},
          {"sound.png", x, 260, Scale::Button}};
}

std::vector<Screen> screens() {
  std::vector<Screen> s;
  s.push_back({"home",
               {{"mainsound.png", 968, 53, Scale::Button},
                {"more.png", 60, 53, Scale::Button},
                {"Play.png", 629, 120, Scale::Fixed, 1.1}}});
  s.push_back({"characters",
               {{"char1.png", 200, 351, Scale::Grid},
                {"char2.png", 522, 351, Scale::Grid},
                {"char3.png", 840, 351, Scale::Grid}}});
  Screen makeup{"makeup",
                {{"makeupset.png", 115, 54, Scale::Button},
                 {"next.png", 966, 51, Scale::Button},
                 {"eyeshadowbtn.png", 115, 160, Scale::Button},
                 {"ilinerbtn.png", 56, 260, Scale::Button},
                 {"eyebrowbtn.png", 56, 380, Scale::Button},
                 {"iballbtn.png", 56, 490, Scale::Button},
                 {"makarabtn.png", 56, 600, Scale::Button},
                 {"hairebtn.png", 176, 260, Scale::Button},
                 {"earingbtn.png", 176, 380, Scale::Button},
                 {"blusherbtn.png", 176, 490, Scale::Button},
                 {"lipstickbtn.png", 176, 600, Scale::Button}}};
  for (const Target& t : popout(958)) makeup.targets.push_back(t);
  s.push_back(makeup);
  Screen dress{"dressup",
               {{"next.png", 966, 51, Scale::Button},
                {"dressbtn.png", 75, 272, Scale::Button},
                {"dressdrumbtn.png", 75, 148, Scale::Button},
                {"dressbresletbtn.png", 68, 404, Scale::Button},
                {"dresshairbtn.png", 68, 516, Scale::Button},
                {"dressshoesbtn.png", 68, 624, Scale::Button}}};
  for (const Target& t : popout(958)) dress.targets.push_back(t);
  s.push_back(dress);
  Screen menu{"lesson menu", {{"home.png", 923, 653, Scale::Button}}};
  // Only the first entry spells out std::pair, and the others take their type from it. Each entry
  // is measured at 1.1, its largest size, so neighbours must keep apart even then.
  for (auto [img, y] : {std::pair{"lesson1.png", 552.0},
                        {"lesson2.png", 398.0},
                        {"lesson3.png", 246.0},
                        {"freejam.png", 93.0}})
    menu.targets.push_back({img, 429, y, Scale::Button, 1.1});
  s.push_back(menu);
  // Back and replay keep their plain size, while the six pads added below are measured at 1.1.
  Screen lesson{"lesson", {{"back.png", 59, 142, Scale::Button}, {"replay.png", 61, 45, Scale::Button}}};
  for (auto [img, x, y] : {std::tuple{"f.png", 861.0, 154.0},
                           {"g.png", 856.0, 421.0},
                           {"d.png", 644.0, 525.0},
                           {"s.png", 423.0, 522.0},
                           {"x.png", 229.0, 408.0},
                           {"z.png", 230.0, 159.0}})
    lesson.targets.push_back({img, x, y, Scale::Button, 1.1});
  for (const Target& t : popout(980)) lesson.targets.push_back(t);
  s.push_back(lesson);
  // The same picture is checked under both ways of scaling. With a single target there are no
  // pairs, so these two entries test only that it stays on the screen.
  s.push_back({"try again (grid)", {{"try_again.png", 507, 334, Scale::Grid}}});
  s.push_back({"try again (button)", {{"try_again.png", 507, 334, Scale::Button}}});
  return s;
}

struct Box {
  double x0, y0, x1, y1;
  // The comparisons are strict, so boxes that merely share an edge, such as 0 to 100 and 100 to
  // 200, do not overlap.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The target's box in screen pixels. At 1280 x 720 the ratios are 1.25 and 0.9375 and their mean
// is 1.09375, so a Button picture 100 pixels wide with factor 1.1 covers about 120.3 pixels.
Box boxOf(const Target& t, double W, double H) {
  const test::Image& img = image(t.image);
  double sw = W / 1024, sh = H / 768, b = (sw + sh) / 2;
  double sx = t.scale == Scale::Grid ? sw : t.scale == Scale::Button ? b : 1;
  double sy = t.scale == Scale::Grid ? sh : t.scale == Scale::Button ? b : 1;
  // The pulse factor multiplies every kind of scale, Fixed included, and grows the box about its
  // centre.
  sx *= t.factor;
  sy *= t.factor;
  double cx = float(W / 1024 * t.x), cy = float(H / 768 * t.y);
  return {cx - img.width() * sx / 2, cy - img.height() * sy / 2, cx + img.width() * sx / 2,
          cy + img.height() * sy / 2};
}

// The parameter is a screen's width and height in pixels.
class TouchTargets : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TouchTargets, NeverOverlapAndStayOnScreen) {
  const double W = GetParam().first, H = GetParam().second;
  for (const Screen& s : screens()) {
    for (std::size_t i = 0; i < s.targets.size(); ++i) {
      // A picture that did not load has size 0 x 0, and its empty box could pass both checks
      // below.
      ASSERT_TRUE(image(s.targets[i].image).ok()) << s.targets[i].image;
      Box a = boxOf(s.targets[i], W, H);
      EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= W && a.y1 <= H)
          << s.name << ": " << s.targets[i].image << " leaves the screen";
      // Starting at i + 1 compares each pair once and never a target with itself; the 15 targets
      // of the makeup screen give 105 pairs.
      for (std::size_t j = i + 1; j < s.targets.size(); ++j)
        EXPECT_FALSE(a.overlaps(boxOf(s.targets[j], W, H)))
            << s.name << ": " << s.targets[i].image << " overlaps " << s.targets[j].image;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargets,
                         testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2048, 1536},
                                         std::pair{1136, 640}),
                         [](const auto& i) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the size is joined with an x, as in 1024x768.
                           return std::to_string(i.param.first) + "x" + std::to_string(i.param.second);
                         });

// The activity strip's buttons live in the scroll view's inner container and move together, so
// their boxes are compared there. A widget button's box is its image grown to its 100 x 100
// content size. The container's height is taken at 768, as on a 1024 x 768 screen.
TEST(ActivityStrip, ButtonsNeverOverlap) {
  // Half of the container's height: 768 * 2.1 is 1612.8, so half is about 806.4 and the strip's
  // large buttons are centred near y 836.4.
  const double half = double(float(768 * 2.1)) / 2;
  struct W {
    const char* image;
    double x, y;
  };
  const W widgets[] = {{"viewselect1.png", 0, half + 30},    {"viewselect2.png", 1100, half + 30},
                       {"viewselect3.png", 2200, half + 30}, {"Button.png", 475, half + 95},
                       {"Button.png", 1600, half + 95},      {"Button.png", 2700, half + 95},
                       {"home.png", 100, half + 650}};
  std::vector<Box> boxes;
  for (const W& w : widgets) {
    const test::Image& img = image(w.image);
    ASSERT_TRUE(img.ok()) << w.image;
    // A picture of 60 x 140 gets a half width of 50, from the minimum of 100, and a half height of
    // 70, from its own size.
    double hw = std::max(100.0, double(img.width())) / 2, hh = std::max(100.0, double(img.height())) / 2;
    boxes.push_back({w.x - hw, w.y - hh, w.x + hw, w.y + hh});
  }
  // Only overlap is tested here. The strip scrolls and its first button is centred on x 0, so a
  // test against the screen's edges would not apply.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << widgets[i].image << " overlaps " << widgets[j].image;
}

// --- overlays on the face -------------------------------------------------------------------------

Vec placement(std::string_view pattern) {
  // Patterns are compared as written, with "%d" still in them, so all variants of a piece share
  // one place. The makeup table is searched first and would win if both held the pattern.
  for (const auto& p : layout::kMakeup)
    if (p.pattern == pattern) return {p.x, p.y};
  for (const auto& p : layout::kDressup)
    if (p.pattern == pattern) return {p.x, p.y};
  // This marks the test as failed but does not stop it; the caller goes on with a default Vec.
  ADD_FAILURE() << "no placement for " << pattern;
  return {};
}

// Puts n in place of the first "%d", so ("useiball%d.png", 7) gives "useiball7.png". A name
// without "%d" comes back unchanged, which is why callers pass 0 for such pictures.
std::string fileOf(std::string_view pattern, int n) {
  std::string s(pattern);
  auto at = s.find("%d");
  if (at != std::string::npos) s.replace(at, 2, std::to_string(n));
  return s;
}

// Every clearly drawn pixel of `top` (placed by `topPattern`) must fall where `under` is drawn.
void expectInside(std::string_view topPattern, int n, std::string_view underPattern, int m,
                  std::uint8_t needUnder) {
  const std::string topName = fileOf(topPattern, n), underName = fileOf(underPattern, m);
  const test::Image& top = image(topName);
  const test::Image& under = image(underName);
  // ASSERT leaves only this helper, so the caller's loop still goes on to its next picture.
  ASSERT_TRUE(top.ok() && under.ok()) << topName << " / " << underName;
  Vec pt = placement(topPattern), pu = placement(underPattern);
  int outside = 0, drawn = 0;
  for (int y = 0; y < top.height(); ++y)
    for (int x = 0; x < top.width(); ++x) {
      // Pixels below half alpha are the soft edge and may reach past the lower picture.
      if (top.alpha(x, y) < 128) continue;
      ++drawn;
      double gx, gy;
      // Goes from the upper picture's pixel to the shared grid and from there into the lower
      // picture, since the two differ in size and centre. A point beyond the lower picture reads
      // as alpha 0 and so counts as outside. needUnder 1 accepts any trace of paint, 255 only full
      // cover.
      top.gridOf(pt.x, pt.y, x, y, gx, gy);
      outside += under.alphaAtGrid(pu.x, pu.y, gx, gy) < needUnder;
    }
  // Without this an empty upper picture would pass, having no pixel that could fall outside.
  EXPECT_GT(drawn, 0) << topName;
  EXPECT_EQ(outside, 0) << outside << " pixels of " << topName << " fall outside " << underName;
}

// The layers of one face as file patterns. Each pattern serves twice, as the key for placement
// and, through fileOf, as the name of the picture.
struct Studio {
  const char* name;
  const char* girl;  // "%d" over the three girls
  const char* whites;
  const char* iris;
  int irisFirst;  // 0: the close-up's neutral iris has its own name
  const char* lipsBack;
  const char* lips;
  const char* hair;
  // Turns points in face coordinates into grid points, so the same eye, mouth and ear positions
  // serve both studios.
  Frame face;
};
const Studio kStudios[] = {
    {"makeup", "makeupchar%d.png", "white_eyes.png", "useiball%d.png", 1, "lipsback.png", "uselips%d.png",
     "usehair%d.png", face::kMakeupFrame},
    {"dressup", "dressupchar%d.png", "dreswhite_eyes.png", "dmeyeball%d.png", 1, "dreslipsback.png",
     "dmlips%d.png", "usedreshair%d.png", face::kDressupFrame},
};

// ctest names and failure messages show the studio, not the case's bytes.
void PrintTo(const Studio& s, std::ostream* os) {
  *os << s.name;
}

// Each test of this class runs once for every row of kStudios.
class FaceOverlays : public testing::TestWithParam<Studio> {};

TEST_P(FaceOverlays, IrisesSitInsideTheWhitesAndTheWhitesOnTheFace) {
  const Studio& s = GetParam();
  // The two steps form a chain: an iris needs only some white beneath it, while the whites need a
  // fully opaque face. Together they place every iris on every girl without testing each
  // combination.
  for (int n = s.irisFirst; n <= 10; ++n) expectInside(s.iris, n, s.whites, 0, 1);
  for (int g = 1; g <= 3; ++g) expectInside(s.whites, 0, s.girl, g, 255);
}

TEST_P(FaceOverlays, LipsCoverOnlyTheirBacking) {
  const Studio& s = GetParam();
  // The same chain for the mouth: every lip shade lies on the one backing, and the backing on the
  // opaque face of each girl.
  for (int n = 1; n <= 12; ++n) expectInside(s.lips, n, s.lipsBack, 0, 1);
  for (int g = 1; g <= 3; ++g) expectInside(s.lipsBack, 0, s.girl, g, 255);
}

TEST_P(FaceOverlays, HairFramesTheFaceWithoutCoveringEyesOrMouth) {
  const Studio& s = GetParam();
  const Vec hairAt = placement(s.hair);
  for (int n = 1; n <= 8; ++n) {
    const test::Image& hair = image(fileOf(s.hair, n));
    ASSERT_TRUE(hair.ok());
    // Both eyes, the mouth and the face's origin, in face coordinates. The hair must be fully
    // transparent at these points, so even a faint stray pixel there fails.
    for (Vec p : {Vec{-face::kEyeX, face::kEyeY}, Vec{face::kEyeX, face::kEyeY}, face::kMouth, Vec{0, 0}}) {
      Vec g = s.face.apply(p);
      EXPECT_EQ(hair.alphaAtGrid(hairAt.x, hairAt.y, g.x, g.y), 0) << fileOf(s.hair, n) << " covers the face";
    }
    // The opposite check, at a point high on the head: hair has to be there and nearly opaque.
    Vec crown = s.face.apply({0, 200});
    EXPECT_GT(hair.alphaAtGrid(hairAt.x, hairAt.y, crown.x, crown.y), 200)
        << fileOf(s.hair, n) << " leaves the head bald";
  }
}

TEST_P(FaceOverlays, EarsMeetTheHairWithoutASeam) {
  // Where the hair lies behind an ear, the two edges must not both fade out along the same line:
  // the backdrop would show through as a pale rim around the ear, wider once the sprites are scaled.
  // Only the rim with hair all around it just outside counts: elsewhere the ear meets the backdrop
  // or a lock's own edge.
  const Studio& s = GetParam();
  const Vec hairAt = placement(s.hair), girlAt = placement(s.girl);
  // Steps round each ear's ellipse, 3.75 degrees apart.
  constexpr int kSteps = 96;
  for (int g = 1; g <= 3; ++g) {
    const test::Image& girl = image(fileOf(s.girl, g));
    ASSERT_TRUE(girl.ok());
    for (int n = 1; n <= 8; ++n) {
      const test::Image& hair = image(fileOf(s.hair, n));
      ASSERT_TRUE(hair.ok());
      auto hairAtPoint = [&](Vec p) { return int(hair.alphaAtGrid(hairAt.x, hairAt.y, p.x, p.y)); };
      int seams = 0;
      // The side multiplies the ear's x, so -1 and 1 mirror one outline onto both ears.
      for (int side : {-1, 1}) {
        // The outline's outer edge, grown by `grow` grid units, at step i of the way round.
        auto rim = [&](int i, double grow) {
          // The point is built in face units, so a distance in grid units is divided by the
          // frame's scale first: at a scale of 0.5, 2 grid units become 4 face units. The ear's
          // half-axes are 26 and 38 face units.
          double a = 2 * M_PI * i / kSteps, r = grow / s.face.scale;
          return s.face.apply(
              {side * face::kEar.x + (26 + r) * std::cos(a), face::kEar.y + (38 + r) * std::sin(a)});
        };
        for (int i = 0; i < kSteps; ++i) {
          bool covered = true;
          // Six samples decide whether a step counts: this step and its two neighbours, each 2 and
          // 4 grid units outside the rim, all under fully opaque hair. Step -1 and step 96 need no
          // wrapping, because sine and cosine repeat.
          for (int j : {i - 1, i, i + 1})
            for (double out : {2.0, 4.0}) covered = covered && hairAtPoint(rim(j, out)) == 255;
          if (!covered) continue;
          // Samples just inside, on and just outside the rim, where the ear's soft edge fades.
          for (double grow : {-0.5, 0.0, 0.5}) {
            Vec p = rim(i, grow);
            // Alpha of the girl drawn over the hair. With 128 on both it is 128 + 128 * 127 / 255
            // = 191, below 235 and so a seam; with opaque hair behind, the same ear pixel gives
            // 255.
            int ag = girl.alphaAtGrid(girlAt.x, girlAt.y, p.x, p.y), ah = hairAtPoint(p);
            seams += ag + ah * (255 - ag) / 255 < 235;
          }
        }
      }
      EXPECT_EQ(seams, 0) << fileOf(s.hair, n) << " over " << fileOf(s.girl, g) << ": " << seams
                          << " see-through points around the ears";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Studios, FaceOverlays, testing::ValuesIn(kStudios),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FaceOverlays, NeutralCloseUpLayersShareTheVariantsPlaces) {
  // These two pictures carry no number and are looked up under their own names, so each needs its
  // own entry in the placement tables. They must meet the same demands as the numbered variants.
  expectInside("makeup_iball.png", 0, "white_eyes.png", 0, 1);
  for (int g = 1; g <= 3; ++g) expectInside("makeup_eyebrow.png", 0, "makeupchar%d.png", g, 255);
}

TEST(Wardrobe, PiecesSitOnTheFigure) {
  for (int n = 1; n <= 8; ++n) {
    const test::Image& dress = image(fileOf("usedress%d.png", n));
    Vec at = placement("usedress%d.png");
    // Two points on the figure's middle line, x 230, must be fully opaque, so a dress that is
    // shifted or too short fails.
    EXPECT_EQ(dress.alphaAtGrid(at.x, at.y, 230, 440), 255) << "dress " << n << " misses the chest";
    EXPECT_EQ(dress.alphaAtGrid(at.x, at.y, 230, 330), 255) << "dress " << n << " misses the skirt";
    const test::Image& shoes = image(fileOf("useshoes%d.png", n));
    Vec sa = placement("useshoes%d.png");
    // The feet lie 27 grid units to either side of the middle line.
    for (double x : {203.0, 257.0})
      EXPECT_GT(shoes.alphaAtGrid(sa.x, sa.y, x, 56), 200) << "shoes " << n << " miss a foot";
  }
  for (int n = 1; n <= 4; ++n) {
    const test::Image& b = image(fileOf("usebraclet%d.png", n));
    Vec at = placement("usebraclet%d.png");
    // The wrists lie 93 grid units to either side of the middle line at x 230.
    for (double wristX : {137.0, 323.0}) {
      int near = 0;
      // Looks at 33 x 33 points round the wrist and asks for more than 20 nearly opaque ones, so a
      // thin band passes without having to cover one exact point.
      for (int dy = -16; dy <= 16; ++dy)
        for (int dx = -16; dx <= 16; ++dx) near += b.alphaAtGrid(at.x, at.y, wristX + dx, 412 + dy) > 200;
      EXPECT_GT(near, 20) << "bracelet " << n << " is not on the wrist at x " << wristX;
    }
  }
}

// The dress-up backdrop draws the drum's platform as an ellipse centred at grid (689, 100), 200 by
// 40 across. Each drum's lowest point must be on it: one drawn higher hovers in the air.
TEST(Wardrobe, EveryDrumStandsOnThePlatform) {
  const Vec at = placement("usedrum%d.png");
  for (int n = 1; n <= 6; ++n) {
    const test::Image& drum = image(fileOf("usedrum%d.png", n));
    ASSERT_TRUE(drum.ok()) << "drum " << n;
    int lowest = -1, left = 0, right = 0;
    // Searches upwards from the bottom row and stops after the first row with a clearly drawn
    // pixel. That row is still read to its end, so left and right become its outermost drawn
    // pixels.
    for (int y = drum.height() - 1; y >= 0 && lowest < 0; --y)
      for (int x = 0; x < drum.width(); ++x)
        if (drum.alpha(x, y) > 128) {
          // Must come before lowest is set: only the first drawn pixel found still sees lowest
          // below 0.
          if (lowest < 0) left = x;
          lowest = y;
          right = x;
        }
    ASSERT_GE(lowest, 0) << "drum " << n << " is empty";
    double gx, gy;
    // The point tested is the middle of the lowest row, so a drum that ends in two feet is judged
    // between them.
    drum.gridOf(at.x, at.y, (left + right) / 2, lowest, gx, gy);
    // 200 and 40 act as half-axes, and a sum of squares up to 1 lies on the ellipse. Grid point
    // (789, 120) gives 0.25 + 0.25 = 0.5 and passes; (689, 141) gives about 1.05 and fails.
    const double ex = (gx - 689) / 200, ey = (gy - 100) / 40;
    EXPECT_LE(ex * ex + ey * ey, 1.0)
        << "drum " << n << " ends at grid (" << gx << ", " << gy << "), off the platform";
  }
}

TEST(Wardrobe, BootShaftsHideTheSocksUnderThem) {
  // The figure's socks span x 230 +- 4 to 230 +- 38 at y 72 to 92; a boot that leaves any of that
  // uncovered shows a white sliver between or beside its shafts.
  for (int n : {3, 6}) {
    const test::Image& shoes = image(fileOf("useshoes%d.png", n));
    Vec at = placement("useshoes%d.png");
    // Thirty points for each pair of boots: both sides, from the inner edge of the sock to its
    // outer edge, at three heights within it. They reach from x 192 to x 268.
    for (int side : {-1, 1})
      for (double dx : {4.0, 6.0, 21.0, 36.0, 38.0})
        for (double y : {74.0, 82.0, 90.0})
          EXPECT_GT(shoes.alphaAtGrid(at.x, at.y, 230 + side * dx, y), 200)
              << "boots " << n << " leave the sock bare at x " << 230 + side * dx << ", y " << y;
  }
}

}  // namespace
}  // namespace assets
