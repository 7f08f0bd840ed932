// Decoding ahead on worker threads: the same results as decoding in place, each handed over once,
// and a cache that takes from it decodes nothing itself; wants that change while it runs (order,
// dropping, the bound on what it holds), and a cache that adopts what it decoded ahead within its
// budget, releases that first, and answers as it would have without it.
#include "engine/sdl/image_prefetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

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

// What the prefetch hands over next, waiting for it (a few seconds at most).
std::vector<std::string> nextDecoded(ImagePrefetch& prefetch) {
  std::vector<std::string> out;
  for (int i = 0; i < 5000 && out.empty(); ++i) {
    for (ImagePrefetch::Decoded& d : prefetch.takeDecoded()) out.push_back(d.path);
    if (out.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return out;
}

// Holding at most one byte, one worker decodes one picture and waits until it is taken: the
// pictures come one at a time, in the order wanted.
TEST_F(ImagePrefetchTest, DecodesInTheOrderWantedAndHoldsNoMoreThanItsBound) {
  const std::vector<std::string> asked = paths({"p3.png", "p0.png", "p5.png", "p1.png"});
  ImagePrefetch prefetch(asked, 1, /*heldBytes=*/1);
  for (const std::string& path : asked) {
    EXPECT_EQ(nextDecoded(prefetch), std::vector<std::string>{path});
    // The worker decodes the next and, that one untaken, starts no other.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(prefetch.decodes(), std::min(static_cast<std::size_t>(&path - asked.data()) + 2, asked.size()));
  }
  EXPECT_EQ(prefetch.pending(), 0u);
}

void waitForDecodes(const ImagePrefetch& prefetch, std::size_t n) {
  for (int i = 0; i < 5000 && prefetch.decodes() < n; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(prefetch.decodes(), n);
}

TEST_F(ImagePrefetchTest, ANewWantDropsWhatIsNoLongerWantedAndDecodesNoPathTwiceWhileItHasIt) {
  ImagePrefetch prefetch(paths({"p0.png", "p1.png", "p2.png", "p3.png"}), 1, /*heldBytes=*/1);
  EXPECT_EQ(nextDecoded(prefetch), paths({"p0.png"}));
  ASSERT_NO_FATAL_FAILURE(waitForDecodes(prefetch, 2));
  // p0 is handed over, p1 decoded and held, p2 and p3 wait. The new want drops p3, puts p4 before
  // p2, names p1 (held: not decoded again) and p4 twice, and p0, which the prefetch no longer has:
  // whether a picture handed over is still held is its taker's to know (SdlImages::wantAhead).
  prefetch.want(paths({"p4.png", "p1.png", "p2.png", "p4.png", "p0.png"}));
  std::vector<std::string> order;
  while (prefetch.pending() > 0) {
    const std::vector<std::string> next = nextDecoded(prefetch);
    ASSERT_FALSE(next.empty());
    order.insert(order.end(), next.begin(), next.end());
  }
  EXPECT_EQ(order, paths({"p1.png", "p4.png", "p2.png", "p0.png"}));
  EXPECT_EQ(prefetch.decodes(), 5u);
}

// A picture taken once decoded no longer holds the workers back, however it is taken.
TEST_F(ImagePrefetchTest, WhatIsTakenNoLongerCountsAgainstTheBound) {
  ImagePrefetch prefetch(paths({"p0.png", "p1.png", "p2.png"}), 1, /*heldBytes=*/1);
  ASSERT_NO_FATAL_FAILURE(waitForDecodes(prefetch, 1));
  ASSERT_TRUE(prefetch.take(dir_.file("p0.png")));
  ASSERT_NO_FATAL_FAILURE(waitForDecodes(prefetch, 2));
  EXPECT_EQ(nextDecoded(prefetch), paths({"p1.png"}));
  ASSERT_NO_FATAL_FAILURE(waitForDecodes(prefetch, 3));
}

TEST_F(ImagePrefetchTest, APictureTakenWhileItIsWantedIsDecodedOnce) {
  // Taken before a worker could start it, or while one decodes it: either way once.
  ImagePrefetch prefetch(paths({"p0.png", "p1.png", "p2.png"}), 1, /*heldBytes=*/1);
  std::optional<SurfacePtr> last = prefetch.take(dir_.file("p2.png"));
  ASSERT_TRUE(last && *last);
  std::optional<SurfacePtr> first = prefetch.take(dir_.file("p0.png"));
  ASSERT_TRUE(first && *first);
  EXPECT_EQ(nextDecoded(prefetch), paths({"p1.png"}));
  EXPECT_TRUE(prefetch.takeDecoded().empty());
  EXPECT_EQ(prefetch.decodes(), 3u);
}

// A cache adopting pictures decoded ahead: it asks for none it holds, holds them only where its
// budget has room as it stands, and releases them before any picture in use.
TEST_F(ImagePrefetchTest, ACacheAdoptsWithinItsBudgetAndReleasesWhatCameAheadFirst) {
  for (const char* name : {"a", "b", "c", "d", "e"})
    ASSERT_TRUE(probe::writePng(dir_.file(std::string(name) + ".png"), 16, 16, 0x336699ffu));
  // Four 16 x 16 pictures (1 KB each) and a little more.
  SdlImages images(4 * 1024 + 100);
  ImagePrefetch prefetch({}, 1);  // one worker: the pictures come in the order wanted
  images.usePrefetch(&prefetch);
  ASSERT_TRUE(images.surface(dir_.file("a.png")));
  for (int i = 0; i < 3; ++i) images.beginFrame();  // a is no longer in use, and the oldest used
  images.wantAhead(paths({"a.png", "b.png", "c.png", "d.png", "e.png"}));
  std::vector<std::string> adopted;
  for (int i = 0; i < 5000 && prefetch.pending() > 0; ++i) {
    for (std::string& p : images.adoptAhead()) adopted.push_back(std::move(p));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (std::string& p : images.adoptAhead()) adopted.push_back(std::move(p));
  EXPECT_EQ(prefetch.decodes(), 4u) << "a is held: not decoded again";
  // e did not fit beside the others: left to be decoded when asked for.
  EXPECT_EQ(adopted, paths({"b.png", "c.png", "d.png"}));
  EXPECT_FALSE(images.holds(dir_.file("e.png")));
  EXPECT_LE(images.bytes(), images.budgetBytes());
  EXPECT_EQ(images.releases(), 0u);
  EXPECT_EQ(images.aheadSurface(dir_.file("a.png")), nullptr) << "asked for: not ahead";

  // e asked for: room is made by releasing a picture that came ahead, not a, older though it is.
  ASSERT_TRUE(images.surface(dir_.file("e.png")));
  EXPECT_TRUE(images.holds(dir_.file("a.png")));
  EXPECT_EQ(images.releases(), 1u);
  const std::vector<std::string> ahead = paths({"b.png", "c.png", "d.png"});
  EXPECT_EQ(std::count_if(ahead.begin(), ahead.end(), [&](const std::string& p) { return images.holds(p); }),
            2);
  // One that came ahead, asked for, is the very pixels decoded ahead, and no longer ahead.
  const std::string kept = images.holds(ahead[0]) ? ahead[0] : ahead[1];
  SDL_Surface* decoded = images.aheadSurface(kept);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(images.surface(kept), decoded);
  EXPECT_EQ(images.aheadSurface(kept), nullptr);
}

// Every kind of file answers the same through a cache that had it decoded ahead as through one
// that decodes it when asked: a picture, one that does not decode (a placeholder, no reason), one
// that is absent, and one its header shows too large (refused, with the reason).
TEST_F(ImagePrefetchTest, ACacheAnswersAsItWouldWithoutDecodingAhead) {
  ASSERT_TRUE(probe::writePng(dir_.file("big.png"), 64, 32, 0xffffffffu));
  const std::vector<std::string> files = paths({"p1.png", "text.png", "absent.png", "big.png"});
  SdlImages inPlace(16384), ahead(16384);
  ImagePrefetch prefetch({}, 2);
  ahead.usePrefetch(&prefetch);
  ahead.wantAhead(files);
  for (int i = 0; i < 5000 && prefetch.pending() > 0; ++i) {
    ahead.adoptAhead();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ahead.adoptAhead();
  SDL_Surface* decoded = ahead.aheadSurface(files[0]);
  ASSERT_NE(decoded, nullptr);
  for (const std::string& f : files) {
    EXPECT_EQ(ahead.imageSize(f), inPlace.imageSize(f)) << f;
    EXPECT_EQ(ahead.refusal(f), inPlace.refusal(f)) << f;
    EXPECT_EQ(ahead.holds(f), inPlace.holds(f)) << f;
  }
  EXPECT_FALSE(ahead.refusal(dir_.file("big.png")).empty());
  EXPECT_EQ(ahead.surface(files[0]), decoded) << "what was decoded ahead was decoded again";
}

}  // namespace
}  // namespace engine::sdl
