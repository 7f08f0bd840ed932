// The recorded-frames file: what the game's frames were is what the replay reads back, the digest
// tells two programs' frames apart, and a damaged file is refused with a reason, never trusted.
#include "frame_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace screens {
namespace {

FrameQuad quad(std::uint32_t texture, float x, std::uint8_t additive = 0) {
  FrameQuad q{};
  q.texture = texture;
  const float c[8] = {x, 0, x + 10, 0, x + 10, 10, x, 10};
  std::copy(c, c + 8, q.corners);
  q.rgba[0] = q.rgba[1] = q.rgba[2] = q.rgba[3] = 255;
  q.additive = additive;
  return q;
}

// Three frames: a picture and a spark, the same again, then the spark moved under a fade. With
// `sparkFirst`, the same frames with the two textures listed the other way round.
FrameLog threeFrames(bool sparkFirst = false) {
  FrameLog log;
  log.width = 1024;
  log.height = 768;
  log.textures = {"/assets/a.png", "/assets/spark.png"};
  if (sparkFirst) std::swap(log.textures[0], log.textures[1]);
  const std::uint32_t a = sparkFirst ? 1 : 0, spark = sparkFirst ? 0 : 1;
  const FrameQuad first[] = {quad(a, 1), quad(spark, 5, 1)};
  const FrameQuad moved[] = {quad(a, 1), quad(spark, 6, 1)};
  log.addFrame(first, 2, 0);
  log.addFrame(first, 2, 0);
  log.addFrame(moved, 2, 128);
  return log;
}

class FrameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "frame-file-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // A file of `bytes` at `name`.
  std::string file(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  std::string dir_;
};

TEST_F(FrameFileTest, WrittenFramesReadBackTheSame) {
  const FrameLog log = threeFrames();
  ASSERT_TRUE(log.write(path("f.frames")));
  FrameLog back;
  std::string error;
  ASSERT_TRUE(back.read(path("f.frames"), &error)) << error;
  EXPECT_EQ(back.width, 1024);
  EXPECT_EQ(back.height, 768);
  EXPECT_EQ(back.textures, log.textures);
  ASSERT_EQ(back.frames(), 3u);
  EXPECT_EQ(back.quadsOf(2), 2u);
  EXPECT_EQ(back.fade[2], 128);
  EXPECT_EQ(back.quads[back.start[2] + 1].corners[0], 6);  // the moved spark
  EXPECT_EQ(back.digest(), log.digest());
}

TEST_F(FrameFileTest, OnlyFramesUnlikeTheOneBeforeCountAsChanged) {
  EXPECT_EQ(threeFrames().changedFrames(), 2u);
  FrameLog still = threeFrames().slice(0, 2);
  EXPECT_EQ(still.changedFrames(), 1u);
  EXPECT_EQ(FrameLog().changedFrames(), 0u);
}

TEST_F(FrameFileTest, ASliceIsThoseFramesAlone) {
  const FrameLog log = threeFrames();
  const FrameLog tail = log.slice(1, 5);  // past the end: what there is
  ASSERT_EQ(tail.frames(), 2u);
  EXPECT_EQ(tail.fade[1], 128);
  EXPECT_EQ(tail.quads[2].corners[0], 1);
  FrameLog same = log;
  same.start.clear();
  same.fade.clear();
  same.quads.clear();
  for (std::size_t f = 1; f < 3; ++f) same.addFrame(&log.quads[log.start[f]], log.quadsOf(f), log.fade[f]);
  EXPECT_EQ(tail.digest(), same.digest());
  EXPECT_EQ(log.slice(3, 1).frames(), 0u);
}

TEST_F(FrameFileTest, TheDigestFollowsWhatIsDrawnNotHowTexturesAreNumbered) {
  const FrameLog log = threeFrames();
  EXPECT_EQ(threeFrames(/*sparkFirst=*/true).digest(), log.digest());

  // Each of these differs from the log in one thing a viewer could see.
  struct Change {
    const char* what;
    void (*apply)(FrameLog&);
  };
  const Change changes[] = {
      {"a corner", [](FrameLog& l) { l.quads[0].corners[3] += 0.5f; }},
      {"a colour", [](FrameLog& l) { l.quads[1].rgba[2] = 7; }},
      {"a blend", [](FrameLog& l) { l.quads[2].additive = 1; }},
      {"a texture", [](FrameLog& l) { l.textures[0] = "/assets/b.png"; }},
      {"a fade", [](FrameLog& l) { l.fade[0] = 1; }},
      {"a frame fewer", [](FrameLog& l) { l = l.slice(0, 2); }},
  };
  for (const Change& c : changes) {
    FrameLog changed = log;
    c.apply(changed);
    EXPECT_NE(changed.digest(), log.digest()) << c.what;
  }
}

TEST_F(FrameFileTest, DamagedFilesAreRefusedWithTheirPath) {
  std::string good;
  {
    ASSERT_TRUE(threeFrames().write(path("good.frames")));
    std::ifstream in(path("good.frames"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string header = "lumarine frames 1\n1024 768\n1\n/a.png\n1\n";
  std::string oneQuad(4 + 1 + sizeof(FrameQuad), '\0');
  oneQuad[0] = 1;                     // one quad (this machine's byte order is the file's)
  FrameQuad badTexture = quad(1, 0);  // names texture 1 of a list of one
  std::memcpy(&oneQuad[5], &badTexture, sizeof badTexture);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"another format", "PNG\r\n"},
      {"no size", "lumarine frames 1\n"},
      {"a zero size", "lumarine frames 1\n0 768\n0\n0\n"},
      {"too many textures", "lumarine frames 1\n1024 768\n99999999\n"},
      {"textures cut short", "lumarine frames 1\n1024 768\n2\n/a.png\n"},
      {"no frame count", "lumarine frames 1\n1024 768\n0\n"},
      {"frames cut short", good.substr(0, good.size() - 3)},
      {"a quad naming no texture", header + oneQuad},
  };
  for (const Case& c : cases) {
    FrameLog log;
    std::string error;
    const std::string f = file("bad.frames", c.bytes);
    EXPECT_FALSE(log.read(f, &error)) << c.what;
    EXPECT_EQ(error.rfind(f + ": ", 0), 0u) << c.what << ": " << error;
  }
  FrameLog log;
  std::string error;
  EXPECT_FALSE(log.read(path("missing.frames"), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace screens
