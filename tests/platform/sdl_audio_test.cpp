// SDL2_mixer on the dummy driver (it plays in real time, silently): the effect cache by name, 32
// overlapping effects with the oldest cut off, volumes, music states, and silence without a device.
#include "engine/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "probe/probe_assets.h"
#include "process.h"
#include "temp_dir.h"

namespace engine::sdl {
namespace {

// Plays real MP3 files through SdlAudio and checks the outcome both through its own accessors and
// by asking SDL2_mixer directly. SetUp picks the driver and makes the files in a temporary folder;
// each test then builds its own SdlAudio, which opens the device. The mixer's channels, volumes
// and music belong to the process rather than to the object, so the Mix_ calls see what SdlAudio
// did, and each test keeps just one SdlAudio alive.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before any SdlAudio is built, since SDL reads the variable when it opens audio.
    // The 1 overwrites an existing value, including the one NoDeviceMeansSilenceAndGoingOn leaves
    // behind in the same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Real MP3 files, as the game's are (LAME is one of the asset generator's tools).
    for (const auto& [name, seconds] : {std::pair{"hit", 0.5}, std::pair{"tune", 1.0}}) {
      const std::string wav = dir_.file(std::string(name) + ".wav");
      ASSERT_TRUE(probe::writeWav(wav, seconds));
      const auto lame =
          platform::testing::runProcess({"lame", "--silent", wav, dir_.file(std::string(name) + ".mp3")});
      // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
      // files.
      ASSERT_EQ(lame.exitCode, 0) << "lame: " << lame.err;
    }
  }
  std::string path(const std::string& name) const { return dir_.file(name); }
  platform::testing::TempDir dir_;
};

TEST_F(SdlAudioTest, EffectsAreDecodedOncePerName) {
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  audio.playEffect("hit.mp3", path("hit.mp3"), false, 1, 0, 1);
  const Mix_Chunk* first = audio.cachedEffect("hit.mp3");
  ASSERT_NE(first, nullptr);
  audio.playEffect("hit.mp3", path("hit.mp3"), false, 1, 0, 1);
  EXPECT_EQ(audio.cachedEffect("hit.mp3"), first);
  EXPECT_EQ(audio.cachedEffectCount(), 1u);
}

TEST_F(SdlAudioTest, WhenAllChannelsAreBusyTheOldestEffectIsCutOff) {
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  std::vector<int> channel;
  // Looping, so that none ends by itself while the test runs; each name is its own decoded chunk.
  for (int i = 0; i < SdlAudio::kChannels; ++i) {
    audio.playEffect("e" + std::to_string(i), path("hit.mp3"), true, 1, 0, 1);
    channel.push_back(audio.lastChannel());
  }
  // std::unique drops only neighbouring duplicates, hence the sort. 32 distinct channels left over
  // mean that no effect took another's place.
  std::sort(channel.begin(), channel.end());
  EXPECT_EQ(std::unique(channel.begin(), channel.end()) - channel.begin(), SdlAudio::kChannels)
      << "32 effects sound at once";
  // Finds an effect by its chunk pointer, which works because each name has its own chunk.
  // Mix_GetChunk can still return the last chunk of a stopped channel, so Mix_Playing is asked
  // first; -1 means the effect is not sounding.
  auto channelOf = [&](const std::string& name) {
    for (int ch = 0; ch < SdlAudio::kChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == audio.cachedEffect(name)) return ch;
    return -1;
  };
  // Looked up before "late" plays, because afterwards e0 no longer has a channel to find.
  const int oldest = channelOf("e0"), next = channelOf("e1");
  audio.playEffect("late", path("hit.mp3"), true, 1, 0, 1);
  EXPECT_EQ(audio.lastChannel(), oldest);
  EXPECT_EQ(channelOf("e0"), -1);
  audio.playEffect("later", path("hit.mp3"), true, 1, 0, 1);
  // With e0 gone, e1 is the oldest. Had the reused channel kept its old age, "later" would have
  // cut off "late" instead.
  EXPECT_EQ(audio.lastChannel(), next);
  EXPECT_NE(channelOf("late"), -1) << "the newest are kept";
}

TEST_F(SdlAudioTest, EffectVolumeTimesGainReachesPlayingAndLaterEffects) {
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  audio.playEffect("a", path("hit.mp3"), true, 1, 0, 1);
  const int full = audio.lastChannel();
  audio.playEffect("b", path("hit.mp3"), true, 1, 0, 0.5f);
  const int half = audio.lastChannel();
  // A volume of -1 only reads the setting. MIX_MAX_VOLUME is 128, so the gain of 0.5 gives 64, and
  // with the effects volume at 0.5 as well 32.
  EXPECT_EQ(Mix_Volume(full, -1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_Volume(half, -1), MIX_MAX_VOLUME / 2);
  audio.setEffectsVolume(0.5f);
  EXPECT_EQ(Mix_Volume(full, -1), MIX_MAX_VOLUME / 2) << "applies to what is playing";
  EXPECT_EQ(Mix_Volume(half, -1), MIX_MAX_VOLUME / 4);
  audio.setEffectsVolume(0);
  audio.playEffect("c", path("hit.mp3"), true, 1, 0, 1);
  EXPECT_EQ(Mix_Volume(audio.lastChannel(), -1), 0) << "and to later plays";
}

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  audio.setMusicVolume(0.5f);
  audio.playMusic("tune.mp3", path("tune.mp3"), true);
  EXPECT_TRUE(Mix_PlayingMusic());
  // The volume was set before any music played and has to hold once it starts.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio.pauseMusic();
  EXPECT_TRUE(Mix_PausedMusic());
  audio.resumeMusic();
  EXPECT_FALSE(Mix_PausedMusic());
  audio.setMusicVolume(0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.stopMusic();
  EXPECT_FALSE(Mix_PlayingMusic());
  audio.playMusic("tune.mp3", path("tune.mp3"), false);
  EXPECT_TRUE(Mix_PlayingMusic()) << "the kept data plays again";
}

TEST_F(SdlAudioTest, FilesThatDoNotDecodeAreSilence) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is played.
  std::ofstream(path("bad.mp3")) << "no sound in here";
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  audio.playEffect("bad.mp3", path("bad.mp3"), false, 1, 0, 1);
  audio.playEffect("bad.mp3", path("bad.mp3"), false, 1, 0, 1);
  EXPECT_EQ(audio.cachedEffect("bad.mp3"), nullptr);
  // The failure is kept as an entry with no chunk, so the name counts as one although
  // cachedEffect() returns null, and the second play does not decode again.
  EXPECT_EQ(audio.cachedEffectCount(), 1u) << "tried once";
  audio.playMusic("bad.mp3", path("bad.mp3"), true);
  EXPECT_FALSE(Mix_PlayingMusic());
}

// The touch-to-sound mark's observer: told of every effect handed to the mixer, with its channel,
// and of nothing that never reached it (a file that does not decode); unset, it is told nothing.
TEST_F(SdlAudioTest, ThePlayObserverSeesEveryEffectHandedToTheMixer) {
  std::ofstream(path("bad.mp3")) << "no sound in here";
  SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  std::vector<int> seen;
  // The lambda captures nothing, so that it converts to a plain function pointer; the vector comes
  // back through the void pointer and must outlive the observer's use.
  audio.setPlayObserver(
      [](void* into, int channel) { static_cast<std::vector<int>*>(into)->push_back(channel); }, &seen);
  audio.playEffect("hit.mp3", path("hit.mp3"), false, 1, 0, 1);
  const int first = audio.lastChannel();
  audio.playEffect("bad.mp3", path("bad.mp3"), false, 1, 0, 1);
  audio.playEffect("hit.mp3", path("hit.mp3"), true, 1, 0, 1);
  // The first channel was saved because lastChannel() moves on with later plays. The undecodable
  // file between the two leaves no entry.
  EXPECT_EQ(seen, (std::vector<int>{first, audio.lastChannel()}));
  audio.setPlayObserver(nullptr, nullptr);
  audio.playEffect("hit.mp3", path("hit.mp3"), false, 1, 0, 1);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SdlAudioTest, CallsMadeWhileTheDeviceOpensAreCarriedOutInOrder) {
  SdlAudio audio(/*inBackground=*/true);
  audio.setMusicVolume(0.25f);
  audio.playMusic("tune.mp3", path("tune.mp3"), true);
  audio.pauseMusic();
  audio.setEffectsVolume(0.5f);
  audio.playEffect("hit.mp3", path("hit.mp3"), true, 1, 0, 1);
  // Until this returns the device may still be opening, so the mixer is not asked about anything
  // earlier.
  audio.finishOpening();
  ASSERT_TRUE(audio.hasDevice());
  // Mix_PlayingMusic stays true for paused music, so this and the next check hold together.
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(Mix_PausedMusic()) << "the pause came after the play";
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  // Needed before the volume check: -1 would make Mix_Volume address all channels instead of one.
  ASSERT_GE(audio.lastChannel(), 0);
  EXPECT_EQ(Mix_Volume(audio.lastChannel(), -1), MIX_MAX_VOLUME / 2);
  // Once open, calls take effect at once.
  audio.resumeMusic();
  EXPECT_FALSE(Mix_PausedMusic());
}

TEST_F(SdlAudioTest, NoDeviceMeansSilenceAndGoingOn) {
  // Replaces the driver chosen in SetUp, and must do so before the constructor opens the device.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.hasDevice());
  audio.playMusic("tune.mp3", path("tune.mp3"), true);
  audio.pauseMusic();
  audio.resumeMusic();
  audio.stopMusic();
  audio.setMusicVolume(0.3f);
  audio.playEffect("hit.mp3", path("hit.mp3"), false, 1, 0, 1);
  audio.setEffectsVolume(0.3f);
  // Without a device nothing is even decoded, so the count is 0, where a file that fails to decode
  // counts as 1.
  EXPECT_EQ(audio.cachedEffectCount(), 0u);
  EXPECT_EQ(audio.lastChannel(), -1);
}

}  // namespace
}  // namespace engine::sdl
