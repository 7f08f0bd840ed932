// Building the benchmark scene.
#include "bench_scene.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace bench {

namespace {

// A round, soft-edged picture in one hue, so that blending has real alpha to work on.
void writePicture(const std::string& path, int size, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  // Serves as both centre and radius: 23.5 for a 48-pixel picture, so the corners, about 1.41
  // radii out, stay fully transparent.
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c) / c;
      // Opacity falls with the square of the distance: 255 at the centre, 191 halfway out. Cutting
      // off at d >= 1 keeps a negative value from reaching the cast to Uint8.
      const Uint8 a = d >= 1 ? 0 : static_cast<Uint8>(255 * (1 - d * d));
      // The pitch is in bytes, so dividing by 4 turns it into pixels per row, including any
      // padding SDL adds.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, r, g, b, a);
    }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

engine::EmitterConfig sparkles(int maxParticles, bool spinning) {
  engine::EmitterConfig c;
  c.maxParticles = maxParticles;
  c.lifespan = 1.0f;
  c.lifespanVar = 0.3f;
  c.angleVar = 180;
  c.speed = 40;
  c.speedVar = 20;
  c.startSize = 16;
  c.startSizeVar = 6;
  c.endSize = 4;
  c.startSpinVar = spinning ? 180 : 0;
  c.endSpinVar = spinning ? 180 : 0;
  c.startColor[0] = 1;
  c.startColor[1] = 0.9f;
  c.startColor[2] = 0.6f;
  c.blend = engine::Blend::Additive;
  c.texture = "spark.png";
  return c;
}

}  // namespace

BenchScene::BenchScene() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumarine-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place, so afterwards `pattern` holds the folder's real name.
  dir_ = mkdtemp(pattern.data()) ? pattern : ".";
  // With eight pictures each channel stays within a byte: the last has red 228, green 60, blue
  // 195. From a tenth picture on, red would wrap.
  for (int i = 0; i < kPictures; ++i)
    writePicture(dir_ + "/picture" + std::to_string(i) + ".png", 48, static_cast<Uint8>(60 + 24 * i),
                 static_cast<Uint8>(200 - 20 * i), static_cast<Uint8>(90 + 15 * i));
  writePicture(dir_ + "/spark.png", 16, 255, 255, 255);

  engine::Platform p;
  p.assetDir = dir_;
  p.files = &files_;
  p.frameSize = kScreen;
  p.images = &images_;
  p.audio = &audio_;
  p.ads = &ads_;
  p.log = &log_;
  director_ = std::make_unique<engine::Director>(p);

  // The fixed seed repeats the layout from run to run. All values come from one sequence, so an
  // added or removed draw shifts everything placed after it.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> x(60, kScreen.width - 60), y(60, kScreen.height - 60), unit(0, 1);
  auto scene = engine::Scene::create();
  // Sprites come in runs of one picture, as a screen's layers do.
  for (int i = 0; i < kSprites; ++i) {
    // Integer division makes runs of 250: sprites 0 to 249 use picture0, 250 starts picture1, and
    // 1999 uses picture7.
    auto s = engine::Sprite::create("picture" + std::to_string(i * kPictures / kSprites) + ".png");
    s->setPosition(x(rng), y(rng));
    s->setScale(0.6f + unit(rng));
    if (i % 4 == 0) s->setRotation(unit(rng) * 360);
    s->setColor({static_cast<std::uint8_t>(155 + 100 * unit(rng)), 255,
                 static_cast<std::uint8_t>(155 + 100 * unit(rng))});
    s->setOpacity(static_cast<std::uint8_t>(128 + 127 * unit(rng)));
    scene->addChild(std::move(s));
  }
  const engine::Texture* spark = director_->textures().get("spark.png");
  for (int i = 0; i < kEmitters; ++i) {
    auto e = std::make_unique<engine::ParticleSystem>(sparkles(40, i % 2 == 0), spark,
                                                      1000u + static_cast<unsigned>(i));
    e->setPosition(x(rng), y(rng));
    scene->addChild(std::move(e));
  }
  director_->runWithScene(std::move(scene));
  for (int i = 0; i < 120; ++i) director_->tick(1.0f / 60);
}

BenchScene::~BenchScene() {
  // The director holds pointers to the members set in its Platform, so it goes while they are
  // still alive.
  director_.reset();
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace bench
