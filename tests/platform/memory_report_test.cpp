// The memory line: the kB figures read from a /proc status text, and the texture cache's pictures
// counted with their bytes.
#include "platform/desktop/memory_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/testing/harness.h"
#include "probe/probe_assets.h"
#include "temp_dir.h"

namespace platform {
namespace {

// Tests the memory report on known input instead of the running process. statusKb gets literal
// status text, and countTextures gets the texture cache of a harness whose directory holds
// pictures written just before. Pictures enter the cache through get, so the expected count and
// bytes follow from the sizes written. line() then prints the counts, preceded by the process
// figures when those are set.
TEST(MemoryReportTest, StatusFiguresAreReadByTheirWholeKey) {
  const char* status =
      "Name:\tgame\nVmPeak:\t  900000 kB\nVmHWM:\t   61234 kB\nVmRSS:\t   51234 kB\nVmRSSX:\t 7 kB\n"
      "RssAnon:\t   30000 kB\nVmSwap:\t0 kB\nVmData: lots kB\nVmStk: 132\n";
  struct Case {
    const char* key;
    std::optional<long long> kb;
  };
  // VmRSS must not pick up the 7 of VmRSSX, and Vm finds nothing although several keys begin with
  // it. VmData has no number and VmStk no kB unit, so both give nullopt, whereas the 0 of VmSwap
  // is a real figure.
  for (const Case c : {Case{"VmRSS", 51234}, Case{"VmHWM", 61234}, Case{"VmSwap", 0}, Case{"RssAnon", 30000},
                       Case{"VmRSSX", 7}, Case{"Vm", std::nullopt}, Case{"VmLck", std::nullopt},
                       Case{"VmData", std::nullopt}, Case{"VmStk", std::nullopt}, Case{"Name", std::nullopt}})
    EXPECT_EQ(MemoryReport::statusKb(status, c.key), c.kb) << c.key;
  EXPECT_EQ(MemoryReport::statusKb("", "VmRSS"), std::nullopt);
  EXPECT_EQ(MemoryReport::statusKb("VmRSS:\t12 kB", "VmRSS"), 12) << "the last line has no newline";
}

TEST(MemoryReportTest, PicturesAreCountedWithFourBytesAPixelAndPlaceholdersAreNot) {
  testing::TempDir dir;
  ASSERT_TRUE(probe::writePng(dir.file("wide.png"), 300, 20, 0xff0000ffu, false));
  ASSERT_TRUE(probe::writePng(dir.file("square.png"), 64, 64, 0x00ff00ffu, false));
  engine::testing::Harness h({1024, 768}, dir.path());
  engine::TextureCache& cache = h.director().textures();
  MemoryReport r;
  r.countTextures(cache);
  EXPECT_EQ(r.textures, 0u);
  EXPECT_EQ(r.textureBytes, 0u);
  cache.get("wide.png");
  cache.get("square.png");
  cache.get("absent.png");  // missing: a 64 x 64 placeholder, no picture of its own
  cache.get("wide.png");    // asked again: the same picture
  r.countTextures(cache);
  EXPECT_EQ(r.textures, 2u);
  // 6000 + 4096 pixels at four bytes make 40384; counting the placeholder would add 16384.
  EXPECT_EQ(r.textureBytes, (300u * 20 + 64 * 64) * 4);
  r.rssKb = 100;
  r.peakKb = 120;
  EXPECT_EQ(r.line(), "rss_kb 100 peak_kb 120 textures 2 texture_bytes 40384");
  r.rssKb.reset();
  r.peakKb.reset();
  EXPECT_EQ(r.line(), "textures 2 texture_bytes 40384") << "what is not known is left out";
}

TEST(MemoryReportTest, PicturesOfThe2xSetAreCountedByTheirFilesPixels) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("2x"));
  ASSERT_TRUE(probe::writePng(dir.file("2x/wide.png"), 600, 40, 0xff0000ffu, false));
  ASSERT_TRUE(probe::writePng(dir.file("square.png"), 64, 64, 0x00ff00ffu, false));  // no 2x twin
  engine::testing::Harness h({2048, 1536}, dir.path(), nullptr, 2);
  engine::TextureCache& cache = h.director().textures();
  // The size stays that of the 1x picture, so bytes worked out from it would be 40384, not the
  // 112384 expected below.
  ASSERT_EQ(cache.get("wide.png")->size, engine::Size(300, 20));
  cache.get("square.png");
  MemoryReport r;
  r.countTextures(cache);
  EXPECT_EQ(r.textures, 2u);
  EXPECT_EQ(r.textureBytes, (600u * 40 + 64 * 64) * 4);
}

}  // namespace
}  // namespace platform
