// A particle emitter defined by an XML property list in the common 2D particle-editor schema.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/node.h"

namespace engine {

class ParticleBudget;
struct Texture;

struct EmitterConfig {
  enum class Mode { Gravity = 0, Radius = 1 };
  Mode mode = Mode::Gravity;
  int maxParticles = 0;
  float duration = -1;  // seconds; -1 emits forever
  float lifespan = 1, lifespanVar = 0;
  float angle = 90, angleVar = 0;                                        // degrees, counter-clockwise from +x
  float startSize = 16, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: keep start
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {};
  float endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {};
  Vec2 sourceVar;
  // gravity mode
  Vec2 gravity;
  float speed = 0, speedVar = 0, radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0,
        tangentialAccelVar = 0;
  // radius mode
  float startRadius = 0, startRadiusVar = 0, endRadius = -1, endRadiusVar = 0;  // endRadius -1: keep
  float rotatePerSecond = 0, rotatePerSecondVar = 0;
  Blend blend = Blend::Alpha;
  std::string texture;

  // Property lists longer than this are refused unread: the editors' files are a few kilobytes.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  // Reads a property list's text. Returns false (leaving an emitter that emits nothing) on malformed
  // text or a dictionary without particles.
  bool parse(std::string_view text);
  float emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }
};

// Particles move in the emitter's own coordinates, so they follow it when it moves or scales. A
// finished emitter (its duration over and its last particle gone) stays in the tree, holds no
// particle storage and is no longer updated.
class ParticleSystem : public Node {
 public:
  // A missing or broken file logs one "missing" line and gives an emitter that emits nothing.
  static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
  // `budget` (not owned, may be null: no bound beyond the file's own) must outlive the emitter.
  ParticleSystem(EmitterConfig config, const Texture* texture, std::uint32_t seed,
                 ParticleBudget* budget = nullptr);
  ~ParticleSystem() override;

  bool isActive() const { return active_; }
  bool isFinished() const { return !active_ && particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }
  std::size_t particleCapacity() const { return particles_.capacity(); }
  const EmitterConfig& config() const { return config_; }

  void update(float dt) override;
  void draw(DrawList& out, const Affine& world, std::uint8_t opacity) const override;
  std::string_view typeName() const override { return "Particles"; }
  std::optional<std::string> imageName() const override;

 private:
  struct Particle {
    Vec2 pos, dir;
    float life, age;
    float color[4], colorDelta[4];
    float size, sizeDelta, spin, spinDelta;
    float radialAccel, tangentialAccel;
    float angle, degreesPerSecond, radius, radiusDelta;
  };
  float random11();  // uniform in [-1, 1], from the emitter's own generator
  void emit();
  void finish();

  EmitterConfig config_;
  const Texture* texture_;
  ParticleBudget* budget_;  // null once the emitter has finished
  std::vector<Particle> particles_;
  std::uint32_t rng_;
  float elapsed_ = 0, emitCounter_ = 0;
  bool active_ = true;
};

}  // namespace engine
