// Decoding: sizes, one decode per file, and files that are not pictures.
#include "engine/sdl/sdl_images.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>

#include "probe/probe_assets.h"
#include "temp_dir.h"

namespace engine::sdl {
namespace {

class SdlImagesTest : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.file(name), std::ios::binary) << bytes;
  }
  platform::testing::TempDir dir_;
  SdlImages images_;
};

TEST_F(SdlImagesTest, LearnsTheSizeByDecoding) {
  ASSERT_TRUE(probe::writePng(dir_.file("a.png"), 37, 21, 0x112233ffu));
  const auto size = images_.imageSize(dir_.file("a.png"));
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, Size(37, 21));
  const SDL_Surface* s = images_.surface(dir_.file("a.png"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->format->format, SdlImages::kFormat);
}

TEST_F(SdlImagesTest, DecodesEachFileOnce) {
  ASSERT_TRUE(probe::writePng(dir_.file("a.png"), 4, 4, 0xffffffffu));
  const SDL_Surface* first = images_.surface(dir_.file("a.png"));
  ASSERT_TRUE(images_.imageSize(dir_.file("a.png")));
  EXPECT_EQ(images_.surface(dir_.file("a.png")), first);
  EXPECT_EQ(images_.decodedCount(), 1u);
}

TEST_F(SdlImagesTest, WhatDoesNotDecodeHasNoSize) {
  // A PNG signature and header with nothing behind them, text, an empty file, no file.
  write("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24));
  write("text.png", "not a picture at all");
  write("empty.png", "");
  for (const char* name : {"cut.png", "text.png", "empty.png", "absent.png"}) {
    EXPECT_FALSE(images_.imageSize(dir_.file(name))) << name;
    EXPECT_EQ(images_.surface(dir_.file(name)), nullptr) << name;
  }
  EXPECT_EQ(images_.decodedCount(), 4u) << "failures are remembered too";
}

// A header asking for a picture of gigabytes is refused before a decoder allocates it (a decoder may,
// and only then find the data missing); so is a picture that is not a PNG.
TEST_F(SdlImagesTest, AHugeHeaderOrAnotherKindOfPictureIsNotDecoded) {
  auto header = [](std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (std::uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    return s + std::string("\x08\x06\0\0\0", 5) + std::string(64, '\0');
  };
  // A well-formed start of a 20000 x 20000 picture (1.6 GB decoded) whose data ends after a row.
  write("gigabytes.png",
        std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x4e\x20\x00\x00"
                    "\x4e\x20\x08\x06\x00\x00\x00\xe3\x70\x46\x39\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63"
                    "\x60\x20\x12\x00\x00\x00\x29\x00\x01\x94\xe8\xee\x09\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
                    "\x42\x60\x82",
                    69));
  write("wide.png", header(16385, 1));
  write("zero.png", header(0, 16));
  ASSERT_TRUE(probe::writePng(dir_.file("ok.png"), 4, 4, 0xffffffffu));
  SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SdlImages::kFormat);
  ASSERT_TRUE(bmp);
  ASSERT_EQ(SDL_SaveBMP(bmp, dir_.file("bitmap.png").c_str()), 0);
  SDL_FreeSurface(bmp);

  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (const char* name : {"gigabytes.png", "wide.png", "zero.png", "bitmap.png"})
    EXPECT_FALSE(images_.imageSize(dir_.file(name))) << name;
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes of peak memory grown";
  EXPECT_TRUE(images_.imageSize(dir_.file("ok.png")));
}

// A budget of three 16 x 16 pictures (1 KB each): what was not used in this frame or the one before
// goes first, oldest first; what the frame uses stays, and what cannot fit then is refused with why.
TEST(SdlImagesBudget, ReleasesTheLeastRecentlyUsedAndNeverWhatIsInUse) {
  platform::testing::TempDir dir;
  for (const char* name : {"a", "b", "c", "d", "e"})
    ASSERT_TRUE(probe::writePng(dir.file(std::string(name) + ".png"), 16, 16, 0x336699ffu));
  auto file = [&](const char* name) { return dir.file(std::string(name) + ".png"); };
  SdlImages images(4 * 16 * 16 * 4);
  ASSERT_TRUE(probe::writePng(dir.file("x.png"), 16, 16, 0x336699ffu));
  ASSERT_TRUE(images.surface(file("x")));  // held through the test: three others fit beside it

  for (const char* name : {"a", "b", "c"}) {
    ASSERT_TRUE(images.surface(file(name))) << name;
    images.beginFrame();
  }
  images.beginFrame();
  ASSERT_TRUE(images.surface(file("b")));  // b is on screen again
  ASSERT_TRUE(images.surface(file("x")));
  images.beginFrame();
  images.beginFrame();
  ASSERT_TRUE(images.surface(file("d")));
  EXPECT_FALSE(images.holds(file("a"))) << "the oldest picture was kept";
  EXPECT_TRUE(images.holds(file("b")));
  EXPECT_TRUE(images.holds(file("c")));
  EXPECT_EQ(images.releases(), 1u);
  EXPECT_LE(images.bytes(), images.budgetBytes());

  // x, b, c and d all in use now and a moment ago: e cannot fit without one of them.
  ASSERT_TRUE(images.surface(file("b")));
  ASSERT_TRUE(images.surface(file("c")));
  ASSERT_TRUE(images.surface(file("x")));
  EXPECT_EQ(images.surface(file("e")), nullptr);
  EXPECT_FALSE(images.imageSize(file("e")));
  EXPECT_NE(images.refusal(file("e")).find("picture budget"), std::string::npos) << images.refusal(file("e"));
  for (const char* name : {"x", "b", "c", "d"}) EXPECT_TRUE(images.holds(file(name))) << name;
  EXPECT_EQ(images.peakBytes(), images.budgetBytes());

  // A released picture asked for again decodes again.
  images.beginFrame();
  images.beginFrame();
  EXPECT_TRUE(images.surface(file("a")));
  EXPECT_TRUE(images.holds(file("a")));
}

TEST(SdlImagesBudget, APictureOverAQuarterOfTheBudgetIsRefusedWithItsSize) {
  platform::testing::TempDir dir;
  ASSERT_TRUE(probe::writePng(dir.file("big.png"), 64, 32, 0xffffffffu));
  ASSERT_TRUE(probe::writePng(dir.file("fits.png"), 32, 32, 0xffffffffu));
  SdlImages images(16384);
  EXPECT_FALSE(images.imageSize(dir.file("big.png")));
  EXPECT_EQ(images.refusal(dir.file("big.png")),
            "64x32 pixels need 8.0 KB; one picture may take 4.0 KB of the 16.0 KB picture budget");
  EXPECT_EQ(images.bytes(), 0u);
  EXPECT_TRUE(images.imageSize(dir.file("fits.png")));
  EXPECT_EQ(images.refusal(dir.file("fits.png")), "");
}

}  // namespace
}  // namespace engine::sdl
