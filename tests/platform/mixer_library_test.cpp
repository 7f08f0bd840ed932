// The audio backend's table of SDL2_mixer functions: on the desktop filled by loading the library at
// run time, it must reach the very library this test links (one mixer in the process, whose state
// the audio tests look into), every function of it.
#include "engine/sdl/mixer_library.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(MixerLibrary, ReachesTheLinkedMixerFunctionForFunction) {
  std::string error;
  const MixerLibrary* mix = MixerLibrary::get(&error);
  ASSERT_NE(mix, nullptr) << error;
  EXPECT_EQ(MixerLibrary::get(nullptr), mix) << "loaded once";
  EXPECT_EQ(mix->Init, &Mix_Init);
  EXPECT_EQ(mix->Quit, &Mix_Quit);
  EXPECT_EQ(mix->OpenAudio, &Mix_OpenAudio);
  EXPECT_EQ(mix->CloseAudio, &Mix_CloseAudio);
  EXPECT_EQ(mix->AllocateChannels, &Mix_AllocateChannels);
  EXPECT_EQ(mix->HaltChannel, &Mix_HaltChannel);
  EXPECT_EQ(mix->HaltMusic, &Mix_HaltMusic);
  EXPECT_EQ(mix->FreeChunk, &Mix_FreeChunk);
  EXPECT_EQ(mix->FreeMusic, &Mix_FreeMusic);
  EXPECT_EQ(mix->LoadWAV_RW, &Mix_LoadWAV_RW);
  EXPECT_EQ(mix->LoadMUS, &Mix_LoadMUS);
  EXPECT_EQ(mix->VolumeMusic, &Mix_VolumeMusic);
  EXPECT_EQ(mix->PlayMusic, &Mix_PlayMusic);
  EXPECT_EQ(mix->PauseMusic, &Mix_PauseMusic);
  EXPECT_EQ(mix->ResumeMusic, &Mix_ResumeMusic);
  EXPECT_EQ(mix->Playing, &Mix_Playing);
  EXPECT_EQ(mix->Volume, &Mix_Volume);
  EXPECT_EQ(mix->SetPanning, &Mix_SetPanning);
  EXPECT_EQ(mix->PlayChannelTimed, &Mix_PlayChannelTimed);
}

}  // namespace
}  // namespace engine::sdl
