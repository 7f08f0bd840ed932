// The scene the renderer benchmarks draw: 2,000 sprites over eight pictures (tinted, faded, scaled,
// a quarter of them turned) and 100 particle emitters of additive sparkles, all on screen, built on
// a director with the headless services and SDL2_image decoding.
#pragma once

#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/sdl/sdl_images.h"

namespace bench {

class BenchScene {
 public:
  static constexpr int kSprites = 2000;
  static constexpr int kEmitters = 100;
  static constexpr int kPictures = 8;
  static constexpr engine::Size kScreen{1024, 768};

  // Writes the pictures into a fresh folder, builds the scene and runs it for two seconds so that
  // every emitter is full.
  BenchScene();
  ~BenchScene();
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;

  engine::Director& director() { return *director_; }
  engine::sdl::SdlImages& images() { return images_; }
  const engine::DrawList& drawList() const { return director_->drawList(); }
  const engine::TextureCache& textures() { return director_->textures(); }

 private:
  std::string dir_;
  engine::headless::Recorder lines_;
  engine::headless::RecordingAudio audio_{lines_};
  engine::headless::RecordingAds ads_{lines_};
  engine::headless::RecordingLog log_{lines_};
  engine::sdl::SdlImages images_;
  engine::headless::PlainFiles files_;
  std::unique_ptr<engine::Director> director_;
};

}  // namespace bench
