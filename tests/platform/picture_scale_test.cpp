// The picture set a session reads: chosen from the pixels drawn into, or by the port; with the 2x set
// a run prints the very same lines and its shots are sharper.
#include "platform/picture_scale.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/headless/plain_files.h"
#include "engine/scene.h"
#include "memory_file.h"
#include "platform/desktop/script_driver.h"
#include "platform/desktop/script_runner.h"
#include "platform/session.h"
#include "probe/probe_app.h"
#include "probe/probe_assets.h"
#include "temp_dir.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

TEST(PictureScale, TheDoubleSetIsForScreensPastOneAndAHalfTimesTheDesignSize) {
  struct Case {
    engine::Size pixels;
    int scale;
  } cases[] = {
      {{1024, 768}, 1},  {{1280, 720}, 1},  {{800, 480}, 1},   {{1536, 1152}, 1}, {{1537, 768}, 2},
      {{1024, 1153}, 2}, {{1920, 1080}, 2}, {{2048, 1536}, 2}, {{2400, 1080}, 2}, {{2560, 1600}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pictureScaleFor(c.pixels), c.scale) << c.pixels.width << "x" << c.pixels.height;
}

class PictureSetSession : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(probe::writeAssets(plain_.path())); }

  // The probe's pictures at twice their pixels (the same colours, a one-pixel frame), beside the 1x.
  void writeDoubleSet(const testing::TempDir& dir) {
    ASSERT_TRUE(probe::writeAssets(dir.path()));
    std::filesystem::create_directory(dir.file("2x"));
    ASSERT_TRUE(
        probe::writePng(dir.file("2x/face.png"), 2 * probe::kFaceSize, 2 * probe::kFaceSize, 0xf0a050ffu));
    ASSERT_TRUE(probe::writePng(dir.file("2x/button.png"), 2 * probe::kButtonWidth, 2 * probe::kButtonHeight,
                                0x3060e0ffu));
  }

  std::unique_ptr<Session> start(const testing::TempDir& assets, engine::Size visible, int pictureScale,
                                 testing::MemoryFile& out) {
    Session::Config c;
    c.assetDir = assets.path();
    c.files = &files_;
    c.visible = visible;
    c.pictureScale = pictureScale;
    c.out = out.file();
    auto s = std::make_unique<Session>(c, std::make_unique<probe::ProbeApp>());
    EXPECT_TRUE(s->launch());
    return s;
  }

  void play(Session& s, const std::string& script) {
    ScriptDriver driver(s, shots_.path(), nullptr, nullptr);
    ScriptRunner runner(driver);
    std::istringstream in(script);
    std::ostringstream err;
    ASSERT_EQ(runner.run(in, err), 0) << err.str();
  }

  testing::TempDir plain_, shots_;
  engine::headless::PlainFiles files_;
};

TEST_F(PictureSetSession, HeadlessChoosesByTheVisibleSizeAndAPortsChoiceWins) {
  testing::TempDir twice;
  ASSERT_NO_FATAL_FAILURE(writeDoubleSet(twice));
  struct Case {
    engine::Size visible;
    int asked, chosen;
  } cases[] = {
      {{1024, 768}, 0, 1},
      {{2048, 1536}, 0, 2},
      {{2048, 1536}, 1, 1},
      {{1024, 768}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.visible.width) + " asked " + std::to_string(c.asked));
    testing::MemoryFile out;
    auto s = start(twice, c.visible, c.asked, out);
    EXPECT_EQ(s->pictureScale(), c.chosen);
    const engine::Texture* face = s->director().textures().get("face.png");
    EXPECT_EQ(face->scale, c.chosen);
    EXPECT_EQ(face->size, engine::Size(probe::kFaceSize, probe::kFaceSize));
  }
}

TEST_F(PictureSetSession, AScriptPrintsTheSameLinesWithTheDoubleSetAsWithout) {
  testing::TempDir twice;
  ASSERT_NO_FATAL_FAILURE(writeDoubleSet(twice));
  const std::string script = "dump\ntap 256 192\ndown 300 300\nmove 310 320\nup 310 320\ntap 10 10\ndump\n";
  Lines printed[2];
  for (int i = 0; i < 2; ++i) {
    testing::MemoryFile out;
    auto s = start(i == 0 ? plain_ : twice, {2048, 1536}, 0, out);
    ASSERT_EQ(s->pictureScale(), 2);
    EXPECT_EQ(s->director().textures().get("button.png")->scale, i == 0 ? 1 : 2);
    ASSERT_NO_FATAL_FAILURE(play(*s, script));
    printed[i] = out.lines();
  }
  ASSERT_GT(printed[0].size(), 10u);
  EXPECT_EQ(printed[1], printed[0]);
}

// Pixels of a shot's row, 0xRRGGBB.
std::vector<int> shotRow(const std::string& path, int y) {
  std::vector<int> row;
  SDL_Surface* png = IMG_Load(path.c_str());
  if (!png) return row;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  for (int x = 0; rgba && x < rgba->w; ++x) {
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    row.push_back((p[0] << 16) | (p[1] << 8) | p[2]);
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  return row;
}

// Where the face's left edge is in a shot of a 2048 x 1536 session, and how many pixels its
// one-pixel frame spans there.
struct Edge {
  int firstDrawn = -1, framePixels = 0;
};

// The face is scaled by 2 as the game scales its pictures to a 2048 x 1536 screen: its 1x picture is
// magnified, its 2x one lands pixel for pixel, so the one-pixel frame stays one pixel wide.
class FaceShots : public PictureSetSession {
 protected:
  static constexpr int kLeft = 1024 - probe::kFaceSize;  // the scaled face's left edge, in pixels

  void scaleFace(Session& s) {
    engine::Node* face = nullptr;
    for (const auto& layer : s.director().runningScene()->children())
      for (const auto& child : layer->children())
        if (child->imageName() == "face.png") face = child.get();
    ASSERT_TRUE(face);
    face->setScale(2);
  }
  Edge shotEdge(Session& s, const std::string& name) {
    constexpr int kFace = 0xf0a050;
    Edge e;
    play(s, "shot " + name + "\n");
    const std::vector<int> row = shotRow(shots_.file(name + ".png"), 768);
    EXPECT_EQ(row.size(), 2048u);
    if (row.size() != 2048u) return e;
    for (int x = kLeft - 20; x < kLeft + 20; ++x) {
      const int p = row[static_cast<std::size_t>(x)];
      if (p != 0 && e.firstDrawn < 0) e.firstDrawn = x;
      if (p != 0 && p != kFace) ++e.framePixels;
    }
    return e;
  }
};

TEST_F(FaceShots, AShotAtTwiceTheDesignSizeIsSharperWithTheDoubleSet) {
  testing::TempDir twice;
  ASSERT_NO_FATAL_FAILURE(writeDoubleSet(twice));
  Edge edges[2];
  for (int i = 0; i < 2; ++i) {
    testing::MemoryFile out;
    auto s = start(i == 0 ? plain_ : twice, {2048, 1536}, 0, out);
    ASSERT_NO_FATAL_FAILURE(scaleFace(*s));
    edges[i] = shotEdge(*s, i == 0 ? "single" : "double");
  }
  EXPECT_EQ(edges[0].firstDrawn, kLeft);
  EXPECT_EQ(edges[1].firstDrawn, kLeft) << "the same box";
  EXPECT_EQ(edges[1].framePixels, 1) << "the frame, pixel for pixel";
  EXPECT_GT(edges[0].framePixels, edges[1].framePixels) << "the 1x frame is magnified";
}

// A switch of sets while the game runs (what a window resized across the line gets) shows in the
// next frame drawn, in the same box; the pictures drawn before are not kept.
TEST_F(FaceShots, ASwitchOfSetsShowsInTheNextFrame) {
  testing::TempDir twice;
  ASSERT_NO_FATAL_FAILURE(writeDoubleSet(twice));
  testing::MemoryFile out;
  auto s = start(twice, {2048, 1536}, 1, out);
  ASSERT_NO_FATAL_FAILURE(scaleFace(*s));
  const Edge before = shotEdge(*s, "before");
  s->followDrawableSize();
  EXPECT_EQ(s->pictureScale(), 1) << "the port chose the set";
  s->usePictureScale(2);
  EXPECT_EQ(s->pictureScale(), 2);
  const Edge after = shotEdge(*s, "after");
  s->usePictureScale(1);
  const Edge back = shotEdge(*s, "back");
  EXPECT_GT(before.framePixels, 1);
  EXPECT_EQ(after.framePixels, 1);
  EXPECT_EQ(back.framePixels, before.framePixels);
  for (const Edge& e : {before, after, back}) EXPECT_EQ(e.firstDrawn, kLeft);
}

}  // namespace
}  // namespace platform
