// Decoding with SDL2_image: sizes, one decode per file, and files that are not pictures.
#include "engine/sdl/sdl_images.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::sdl
