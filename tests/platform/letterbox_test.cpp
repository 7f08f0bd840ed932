// Fitting the visible size into windows of other shapes and densities.
#include "engine/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

struct Case {
  Size visible;
  int outW, outH;
  float scale, offsetX, offsetY;
};

// ctest names and failure messages show the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.visible.width << "x" << c.visible.height << " in " << c.outW << "x" << c.outH;
}

class LetterboxFits : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxFits, CentredWithTheAspectKept) {
  const Case c = GetParam();
  const Letterbox box = Letterbox::fit(c.visible, c.outW, c.outH);
  EXPECT_FLOAT_EQ(box.scale, c.scale);
  EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
  EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
  int x, y, w, h;
  box.area(x, y, w, h);
  EXPECT_LE(x + w, c.outW);
  EXPECT_LE(y + h, c.outH);
  // Scene corners land on the picture's corners, y flipped.
  const Vec2 bl = box.toOutput({0, 0}), tr = box.toOutput({c.visible.width, c.visible.height});
  EXPECT_FLOAT_EQ(bl.x, c.offsetX);
  EXPECT_FLOAT_EQ(bl.y, c.offsetY + c.visible.height * c.scale);
  EXPECT_FLOAT_EQ(tr.x, c.offsetX + c.visible.width * c.scale);
  EXPECT_FLOAT_EQ(tr.y, c.offsetY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxFits,
    ::testing::Values(Case{{1024, 768}, 1024, 768, 1, 0, 0},     // as asked
                      Case{{1024, 768}, 2048, 1536, 2, 0, 0},    // high-DPI
                      Case{{1024, 768}, 1280, 768, 1, 128, 0},   // wider: bars left, right
                      Case{{1024, 768}, 1024, 1000, 1, 0, 116},  // taller: bars top, bottom
                      Case{{1024, 768}, 512, 384, 0.5f, 0, 0},   // smaller
                      Case{{1280, 720}, 1024, 768, 0.8f, 0, 96},
                      Case{{100, 100}, 201, 100, 1, 50, 0}));  // odd: whole pixels

TEST(Letterbox, OutputPointsMapBackToTheScene) {
  const Letterbox box = Letterbox::fit({1024, 768}, 1600, 900);
  for (const Vec2 p : {Vec2{0, 0}, Vec2{512, 384}, Vec2{1023.5f, 0.5f}, Vec2{-10, 800}}) {
    const Vec2 back = box.toScene(box.toOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // A point on a bar lies outside the visible rectangle.
  EXPECT_LT(box.toScene({10, 450}).x, 0);
}

TEST(Letterbox, NoOutputOrNoSizeLeavesTheIdentity) {
  for (const Letterbox box : {Letterbox::fit({1024, 768}, 0, 0), Letterbox::fit({0, 768}, 800, 600)}) {
    EXPECT_EQ(box.scale, 1);
    EXPECT_EQ(box.offsetX, 0);
    EXPECT_EQ(box.offsetY, 0);
  }
}

}  // namespace
}  // namespace engine::sdl
