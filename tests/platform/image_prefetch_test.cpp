// Decoding ahead on worker threads: the same results as decoding in place, each handed over once,
// and a cache that takes from it decodes nothing itself.
#include "engine/sdl/image_prefetch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/sdl/png_file.h"
#include "engine/sdl/sdl_images.h"
#include "probe/probe_assets.h"
#include "temp_dir.h"

namespace engine::sdl {
namespace {

// Checks a prefetcher that is given a list of PNG paths and a number of threads, and answers
// take(path) with an optional surface. An empty optional means the path was not asked for or has
// already been taken; a filled one holding null means the file was asked for but could not be
// decoded. The tests work on six small pictures and one text file with a .png name, written to a
// temporary directory before each test runs.
class ImagePrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sizes all differ, from 10 by 20 for p0 to 15 by 25 for p5, so a surface handed over for
    // the wrong path fails the width and height checks.
    for (int i = 0; i < 6; ++i)
      ASSERT_TRUE(probe::writePng(dir_.file("p" + std::to_string(i) + ".png"), 10 + i, 20 + i, 0x336699ffu));
    std::ofstream(dir_.file("text.png"), std::ios::binary) << "not a picture";
  }
  std::vector<std::string> paths(std::initializer_list<const char*> names) const {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(dir_.file(n));
    return out;
  }
  platform::testing::TempDir dir_;
};

TEST_F(ImagePrefetchTest, HandsOverWhatDecodingInPlaceGivesOnceEach) {
  const std::vector<std::string> asked =
      paths({"p0.png", "p1.png", "text.png", "absent.png", "p2.png", "p3.png", "p4.png", "p5.png"});
  // One worker, fewer workers than the eight paths, and more workers than paths.
  for (unsigned threads : {1u, 3u, 16u}) {
    ImagePrefetch prefetch(asked, threads);
    for (const std::string& path : asked) {
      std::optional<SurfacePtr> got = prefetch.take(path);
      ASSERT_TRUE(got) << path;
      const SurfacePtr expected = loadPng(path);
      // The optional is filled by now, so this compares the surfaces: text.png and absent.png must
      // give null both ways.
      ASSERT_EQ(*got == nullptr, expected == nullptr) << path;
      if (expected) {
        EXPECT_EQ((*got)->w, expected->w) << path;
        EXPECT_EQ((*got)->h, expected->h) << path;
      }
      EXPECT_FALSE(prefetch.take(path)) << "handed over twice: " << path;
    }
    EXPECT_FALSE(prefetch.take(dir_.file("never asked.png")));
  }
}

TEST_F(ImagePrefetchTest, ItemsTakenInAnyOrderOrNeverAllEndCleanly) {
  // The last first (it may not have been started yet), then one in the middle; the rest never.
  ImagePrefetch prefetch(paths({"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"}), 2);
  auto last = prefetch.take(dir_.file("p5.png"));
  ASSERT_TRUE(last && *last);
  EXPECT_EQ((*last)->w, 15);
  auto middle = prefetch.take(dir_.file("p2.png"));
  ASSERT_TRUE(middle && *middle);
  EXPECT_EQ((*middle)->h, 22);
}

TEST_F(ImagePrefetchTest, ACacheTakesSizesAndFailuresFromIt) {
  // Declared before the cache, so destroyed after it: the pointer passed to usePrefetch stays
  // valid for the cache's whole life.
  ImagePrefetch prefetch(paths({"p1.png", "text.png"}), 2);
  SdlImages images;
  images.usePrefetch(&prefetch);
  EXPECT_EQ(images.imageSize(dir_.file("p1.png")), Size(11, 21));
  EXPECT_FALSE(images.imageSize(dir_.file("text.png")));
  EXPECT_EQ(images.imageSize(dir_.file("p3.png")), Size(13, 23)) << "not asked ahead: decoded in place";
  // An empty answer shows that the cache took the item, the failed one included. Had it decoded
  // the file itself, the item would still be waiting here.
  for (const char* name : {"p1.png", "text.png"})
    EXPECT_FALSE(prefetch.take(dir_.file(name))) << name << " was decoded twice";
  // p1, p3 and text.png: a failed decode counts too, and so does one that came from the
  // prefetcher.
  EXPECT_EQ(images.decodedCount(), 3u);
}

}  // namespace
}  // namespace engine::sdl
