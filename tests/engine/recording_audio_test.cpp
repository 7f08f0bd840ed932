// The recording audio service over long play: what it keeps of each effect is bounded, what it
// counts is not.
#include <gtest/gtest.h>

#include "engine/headless/recorder.h"

using namespace engine;

namespace enginetest {
namespace {

TEST(RecordingAudio, KeepsTheLatestEffectsAndCountsThemAll) {
  headless::Recorder out;
  headless::RecordingAudio audio(out);
  constexpr int kTaps = 100000;
  std::size_t most = 0;
  for (int i = 0; i < kTaps; ++i) {
    audio.playEffect("tap" + std::to_string(i) + ".mp3", "", false, 1, 0, 1);
    most = std::max(most, audio.effects().capacity());
    out.clear();
  }
  EXPECT_EQ(audio.effectCount(), static_cast<std::uint64_t>(kTaps));
  EXPECT_LE(most, 2 * headless::RecordingAudio::kKeptEffects) << "every effect is kept";
  ASSERT_GE(audio.effects().size(), headless::RecordingAudio::kKeptEffects);
  EXPECT_EQ(audio.effects().back().name, "tap99999.mp3");
  const std::size_t n = audio.effects().size();
  EXPECT_EQ(audio.effects().front().name, "tap" + std::to_string(kTaps - n) + ".mp3")
      << "not the latest, in order";
  audio.clearEffects();
  EXPECT_EQ(audio.effectCount(), 0u);
  EXPECT_TRUE(audio.effects().empty());
}

}  // namespace
}  // namespace enginetest
