// Sends every audio call to two backends: the printed contract lines and the speakers.
#pragma once

#include "engine/audio.h"

namespace platform {

class AudioTee final : public engine::AudioBackend {
 public:
  // Neither backend is owned; both must outlive the tee.
  AudioTee(engine::AudioBackend& first, engine::AudioBackend& second) : a_(first), b_(second) {}

  void playMusic(const std::string& name, const std::string& path, bool loop) override {
    a_.playMusic(name, path, loop);
    b_.playMusic(name, path, loop);
  }
  void stopMusic() override {
    a_.stopMusic();
    b_.stopMusic();
  }
  void pauseMusic() override {
    a_.pauseMusic();
    b_.pauseMusic();
  }
  void resumeMusic() override {
    a_.resumeMusic();
    b_.resumeMusic();
  }
  void setMusicVolume(float volume) override {
    a_.setMusicVolume(volume);
    b_.setMusicVolume(volume);
  }
  void playEffect(const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                  float gain) override {
    a_.playEffect(name, path, loop, pitch, pan, gain);
    b_.playEffect(name, path, loop, pitch, pan, gain);
  }
  void setEffectsVolume(float volume) override {
    a_.setEffectsVolume(volume);
    b_.setEffectsVolume(volume);
  }

 private:
  engine::AudioBackend& a_;
  engine::AudioBackend& b_;
};

}  // namespace platform
