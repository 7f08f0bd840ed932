// Sound under a storm of taps, on SDL_mixer's dummy driver (it plays in real time, silently): a
// thousand effect starts in one second reuse the 32 channels, oldest first, keep one decoded copy
// per name, and queue nothing without bound, also while the device is still opening; damaged files
// among them are silence, said once per name.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/sdl/sdl_audio.h"
#include "probe/probe_assets.h"
#include "process.h"
#include "temp_dir.h"

namespace {

using engine::sdl::SdlAudio;

class AudioStorm : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string wav = dir_.file("hit.wav");
    ASSERT_TRUE(probe::writeWav(wav, 0.4));
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
      const auto lame = platform::testing::runProcess({"lame", "--silent", wav, dir_.file(name)});
      ASSERT_EQ(lame.exitCode, 0) << lame.err;
    }
    std::ofstream(dir_.file("empty.mp3"));
    std::ofstream(dir_.file("noise.mp3")) << std::string(5000, '\x5a');
    std::ifstream in(dir_.file("a.mp3"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(dir_.file("cut.mp3"), std::ios::binary) << bytes.substr(0, bytes.size() / 3);
  }
  // The storm: `total` starts spread over one second of 60 frames, cycling through `names`.
  void storm(SdlAudio& audio, int total, const std::vector<std::string>& names, bool polling = true) {
    for (int i = 0; i < total; ++i) {
      const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
      audio.playEffect(name, dir_.file(name), false, 1, 0, 1);
      // The last effects, and the one volume call made before the storm.
      ASSERT_LE(audio.waitingCalls(), static_cast<std::size_t>(SdlAudio::kChannels) + 1);
      if (polling && i % (total / 60 + 1) == 0) {
        audio.poll();
        SDL_Delay(16);
      }
    }
  }
  platform::testing::TempDir dir_;
};

TEST_F(AudioStorm, AThousandStartsInOneSecondReuseTheOldestChannels) {
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  std::set<int> channels;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = std::string(1, static_cast<char>('a' + i % 3)) + ".mp3";
    audio.playEffect(name, dir_.file(name), false, 1, 0, 1);
    channels.insert(audio.lastChannel());
    if (i % 17 == 0) SDL_Delay(16);
  }
  EXPECT_EQ(channels.size(), static_cast<std::size_t>(SdlAudio::kChannels))
      << "every channel, and only those";
  EXPECT_GE(*channels.begin(), 0);
  EXPECT_LT(*channels.rbegin(), SdlAudio::kChannels);
  EXPECT_EQ(Mix_AllocateChannels(-1), SdlAudio::kChannels) << "no channel was added for the storm";
  EXPECT_EQ(audio.cachedEffectCount(), 3u);
  EXPECT_EQ(audio.waitingCalls(), 0u);
}

TEST_F(AudioStorm, WhileTheDeviceOpensOnlyTheLastEffectsWait) {
  SdlAudio audio(/*inBackground=*/true);
  audio.setEffectsVolume(0.5f);
  // No poll: all of it lands before the device is known to be open.
  storm(audio, 1000, {"a.mp3", "b.mp3"}, /*polling=*/false);
  EXPECT_LE(audio.waitingCalls(), static_cast<std::size_t>(SdlAudio::kChannels) + 1);
  audio.finishOpening();
  ASSERT_TRUE(audio.hasDevice());
  EXPECT_EQ(audio.waitingCalls(), 0u);
  EXPECT_EQ(Mix_Volume(audio.lastChannel(), -1), MIX_MAX_VOLUME / 2) << "the volume call waited in its place";
}

TEST_F(AudioStorm, DamagedSoundsInTheStormAreSilenceSaidOncePerName) {
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  ::testing::internal::CaptureStderr();
  storm(audio, 1000, {"a.mp3", "empty.mp3", "noise.mp3", "cut.mp3", "gone.mp3"});
  const std::string err = ::testing::internal::GetCapturedStderr();
  for (const char* bad : {"empty.mp3", "noise.mp3", "gone.mp3"}) {
    EXPECT_EQ(audio.cachedEffect(bad), nullptr) << bad;
    std::size_t lines = 0;
    for (std::size_t at = err.find(std::string("cannot decode ") + dir_.file(bad)); at != std::string::npos;
         at = err.find(std::string("cannot decode ") + dir_.file(bad), at + 1))
      ++lines;
    EXPECT_EQ(lines, 1u) << bad << "\n" << err;
  }
  // A cut MP3 decodes to its first part, as SDL_mixer reads it: short, not silent.
  EXPECT_NE(audio.cachedEffect("cut.mp3"), nullptr);
  EXPECT_EQ(audio.cachedEffectCount(), 5u);
}

}  // namespace
