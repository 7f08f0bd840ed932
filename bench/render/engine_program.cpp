// The engine drawing the workload as a game would: sprites in a scene whose rotation, scale and
// position are set each frame, and one node emitting the sparks the way an emitter does, all built
// into the frame's draw list by the director and drawn by the engine's SDL renderer, or by its GL
// renderer handing frames over as the game's session has it do.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/scene.h"
#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/sdl_images.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sprite.h"
#include "platform/session.h"
#include "program.h"
#include "workload.h"

namespace mark {

namespace {

// The sparks as one node, as a particle emitter draws its particles: corners from the centre and
// size through the node's transform, additive.
class SparkField final : public engine::Node {
 public:
  SparkField(const engine::Texture* texture, bool tinted) : texture_(texture), tinted_(tinted) {}
  std::vector<SparkState> sparks;

  void draw(engine::DrawList& out, const engine::Affine& world, std::uint8_t opacity) const override {
    for (const SparkState& s : sparks) {
      const float h = s.size / 2;
      const engine::Vec2 c{s.x, kHeight - s.y};
      engine::Quad q;
      q.texture = texture_->id;
      q.corners[0] = world.apply({c.x - h, c.y - h});
      q.corners[1] = world.apply({c.x + h, c.y - h});
      q.corners[2] = world.apply({c.x + h, c.y + h});
      q.corners[3] = world.apply({c.x - h, c.y + h});
      q.r = tinted_ ? s.r : 255;
      q.g = tinted_ ? s.g : 255;
      q.b = tinted_ ? s.b : 255;
      q.a = opacity;
      q.blend = engine::Blend::Additive;
      out.add(q);
    }
  }

 private:
  const engine::Texture* texture_;
  bool tinted_;
};

class EngineProgram final : public Program {
 public:
  explicit EngineProgram(const ProgramSettings& s) : s_(s) {}
  // False when the renderer asked for cannot be made.
  bool start(std::string* error) {
    engine::Renderer* drawer = nullptr;
    if (s_.renderer) {
      sdlDrawer_ = std::make_unique<engine::sdl::SdlRenderer>(s_.renderer, images_);
      sdlDrawer_->setScaleMode(s_.filter);
      drawer = sdlDrawer_.get();
    } else {
      glDrawer_ = engine::sdl::GlRenderer::create(s_.window, images_, error);
      if (!glDrawer_) return false;
      glDrawer_->setScaleMode(s_.filter);
      glDrawer_->setFlushEvery(s_.flushEvery < 0 ? platform::glFlushEvery(*glDrawer_)
                                                 : static_cast<std::size_t>(s_.flushEvery));
      glDrawer_->setUntintedProgram(s_.untintedProgram);
      drawer = glDrawer_.get();
    }
    engine::Platform p;
    p.assetDir = s_.pictureDir;
    p.files = &files_;
    p.frameSize = {kWidth, kHeight};
    p.images = &images_;
    p.audio = &audio_;
    p.ads = &ads_;
    p.log = &log_;
    p.renderer = drawer;
    director_ = std::make_unique<engine::Director>(p);
    auto scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
      const SpriteState st = sprite(i, 0, s_.quadScale);
      engine::Sprite* sp =
          scene->addChild(engine::Sprite::create("picture" + std::to_string(st.picture) + ".png"));
      if (s_.tinted) {
        sp->setColor({st.r, st.g, st.b});
        sp->setOpacity(st.a);
      }
      sprites_.push_back(sp);
    }
    field_ = scene->addChild(std::make_unique<SparkField>(director_->textures().get("spark.png"), s_.tinted));
    field_->sparks.resize(kSparks);
    director_->runWithScene(std::move(scene));
    return true;
  }

  void frame(int f) override {
    for (int i = 0; i < kSprites; ++i) {
      const SpriteState st = sprite(i, f, s_.quadScale);
      engine::Sprite* sp = sprites_[static_cast<std::size_t>(i)];
      sp->setPosition(st.x, kHeight - st.y);
      sp->setScale(st.scale);
      sp->setRotation(st.degrees);
    }
    for (int j = 0; j < kSparks; ++j) field_->sparks[static_cast<std::size_t>(j)] = spark(j, f, s_.quadScale);
    director_->tick(static_cast<float>(kFrame));  // builds the draw list and draws it
  }
  int drawCalls() const override {
    return static_cast<int>(sdlDrawer_ ? sdlDrawer_->lastBatchCount() : glDrawer_->lastBatchCount());
  }

 private:
  ProgramSettings s_;
  engine::headless::Recorder lines_;
  engine::headless::RecordingAudio audio_{lines_};
  engine::headless::RecordingAds ads_{lines_};
  engine::headless::RecordingLog log_{lines_};
  engine::sdl::SdlImages images_;
  engine::headless::PlainFiles files_;
  std::unique_ptr<engine::sdl::SdlRenderer> sdlDrawer_;
  std::unique_ptr<engine::sdl::GlRenderer> glDrawer_;
  std::unique_ptr<engine::Director> director_;  // after the drawers: goes first
  std::vector<engine::Sprite*> sprites_;
  SparkField* field_ = nullptr;
};

}  // namespace

std::unique_ptr<Program> makeEngineProgram(const ProgramSettings& s) {
  auto p = std::make_unique<EngineProgram>(s);
  std::string error;
  if (!p->start(&error)) {
    std::fprintf(stderr, "render_mark: no GL ES 2 renderer (%s)\n", error.c_str());
    return nullptr;
  }
  return p;
}

}  // namespace mark
