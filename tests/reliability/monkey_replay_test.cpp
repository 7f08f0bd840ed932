// The monkey on the real game: after the lesson-passing preamble it plays the drum stage's deep
// states, and its recorded input replays to the very same output lines, at a 16:9 size too.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace platform::testing {
namespace {

TEST(MonkeyOnTheGame, ARecordedRunWithThePreambleReplaysLineForLine) {
  ASSERT_TRUE(std::filesystem::is_directory(LUMARINE_ASSET_DIR));
  TempDir dir;
  const std::string record = dir.file("run.txt");
  for (const char* size : {"1024x768", "1280x720"}) {
    const ProcessResult live = runProcess(
        {GAME, "--headless", "--assets", LUMARINE_ASSET_DIR, "--size", size, "--monkey", "90", "--seed", "4",
         "--preamble", LUMARINE_SOURCE_DIR "/scripts/pass-lessons.txt", "--record", record});
    ASSERT_EQ(live.exitCode, 0) << live.err;
    // The preamble took it through all three lessons to the free jam.
    EXPECT_NE(live.err.find("passed:lesson3*1"), std::string::npos) << live.err;
    EXPECT_NE(live.err.find("freejam*"), std::string::npos) << live.err;
    // It kept a finger down while screens came and went.
    std::smatch held;
    ASSERT_TRUE(std::regex_search(live.err, held, std::regex("a finger held across ([0-9]+) scene changes")))
        << live.err;
    EXPECT_GT(std::stoi(held[1]), 0) << live.err;
    const ProcessResult replay =
        runProcess({GAME, "--headless", "--assets", LUMARINE_ASSET_DIR, "--size", size, "--script", record});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // Everything but the preamble's echo lines is input, and recorded.
    std::vector<std::string> expected;
    for (const std::string& line : live.outLines())
      if (line.rfind("echo ", 0) != 0) expected.push_back(line);
    EXPECT_GT(expected.size(), 500u);
    EXPECT_EQ(replay.outLines(), expected) << size;
  }
}

}  // namespace
}  // namespace platform::testing
