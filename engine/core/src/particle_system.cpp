// Particle emitters: emission, motion in gravity and radius modes, and their quads.
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_budget.h"
#include "engine/sprite.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

std::uint32_t seedFor(const std::string& file, std::uint32_t serial) {
  // Deterministic per file and per creation within a run, so runs repeat exactly.
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : file) h = (h ^ ch) * 16777619u;
  h ^= serial * 2654435761u;
  return h ? h : 1;
}
}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  // The file, the texture and the seed come before the emitter: the factory asks the current director.
  Director* d = Director::current();
  EmitterConfig config;  // a missing or broken file: emits nothing
  bool ok = false;
  if (d) {
    const EmitterConfig* cached = d->emitters().get(plistFile);
    ok = cached != nullptr;
    if (ok)
      config = *cached;
    else
      d->logSink().missing(plistFile);
  }
  const Texture* tex = ok && !config.texture.empty() ? imageTexture(d, config.texture) : nullptr;
  return std::make_unique<ParticleSystem>(std::move(config), tex,
                                          seedFor(plistFile, d ? d->nextEmitterSerial() : 0),
                                          d ? &d->particleBudget() : nullptr);
}

ParticleSystem::ParticleSystem(EmitterConfig config, const Texture* texture, std::uint32_t seed,
                               ParticleBudget* budget)
    : config_(std::move(config)), texture_(texture), budget_(budget), rng_(seed ? seed : 1) {
  if (config_.maxParticles > 0) {
    std::size_t reserve = static_cast<std::size_t>(config_.maxParticles);
    if (budget_) {
      budget_->join();
      reserve = std::min(reserve, budget_->share());
    }
    particles_.reserve(reserve);
    scheduleUpdate();
  } else {
    budget_ = nullptr;
    active_ = false;
    setDormant();  // emits nothing, ever
  }
}

ParticleSystem::~ParticleSystem() {
  if (!budget_) return;
  budget_->changed(particles_.size(), 0);
  budget_->leave();
}

std::optional<std::string> ParticleSystem::imageName() const {
  if (!texture_) return std::nullopt;
  return texture_->name;
}

float ParticleSystem::random11() {
  // xorshift32: tiny, fast and the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_) / 2147483647.5f - 1.0f;
}

void ParticleSystem::emit() {
  const EmitterConfig& c = config_;
  Particle p{};
  p.life = std::max(0.0f, c.lifespan + c.lifespanVar * random11());
  if (p.life <= 0) return;
  p.pos = {c.sourceVar.x * random11(), c.sourceVar.y * random11()};
  for (int i = 0; i < 4; ++i) {
    const float start = std::clamp(c.startColor[i] + c.startColorVar[i] * random11(), 0.0f, 1.0f);
    const float end = std::clamp(c.endColor[i] + c.endColorVar[i] * random11(), 0.0f, 1.0f);
    p.color[i] = start;
    p.colorDelta[i] = (end - start) / p.life;
  }
  p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
  const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * random11());
  p.sizeDelta = (endSize - p.size) / p.life;
  p.spin = c.startSpin + c.startSpinVar * random11();
  p.spinDelta = (c.endSpin + c.endSpinVar * random11() - p.spin) / p.life;
  const float angle = (c.angle + c.angleVar * random11()) * kDegToRad;
  if (c.mode == EmitterConfig::Mode::Gravity) {
    const float speed = c.speed + c.speedVar * random11();
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
  } else {
    p.radius = c.startRadius + c.startRadiusVar * random11();
    const float endRadius = c.endRadius < 0 ? p.radius : c.endRadius + c.endRadiusVar * random11();
    p.radiusDelta = (endRadius - p.radius) / p.life;
    p.angle = angle;
    p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * random11()) * kDegToRad;
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  std::size_t allowed = static_cast<std::size_t>(config_.maxParticles);
  if (budget_) {
    allowed = std::min(allowed, budget_->share());
    // Over its share since others started: the excess goes, so that they find room.
    if (particles_.size() > allowed) {
      budget_->changed(particles_.size(), allowed);
      particles_.resize(allowed);
    }
  }
  const std::size_t counted = particles_.size();
  if (active_) {
    elapsed_ += dt;
    const float rate = config_.emissionRate();
    if (rate > 0) {
      const float every = 1.0f / rate;
      emitCounter_ += dt;
      // As many as are due, but no more tries than there is room for: a long frame or a lifespan of
      // almost nothing must not spin here. What finds no room is dropped, as when the emitter is full.
      std::size_t room = allowed - particles_.size();
      if (budget_) room = std::min(room, budget_->room());
      for (; emitCounter_ > every && room > 0; --room) {
        emit();
        emitCounter_ -= every;
      }
      if (emitCounter_ > every) emitCounter_ = every > 0 ? std::fmod(emitCounter_, every) : 0;
    }
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
  }
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      p = particles_.back();  // order does not matter; removal stays O(1)
      particles_.pop_back();
      continue;
    }
    if (config_.mode == EmitterConfig::Mode::Gravity) {
      const float len = std::hypot(p.pos.x, p.pos.y);
      const Vec2 radial = len > 0 ? Vec2{p.pos.x / len, p.pos.y / len} : Vec2{};
      const Vec2 tangential{-radial.y, radial.x};
      const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
      p.dir = p.dir + accel * dt;
      p.pos = p.pos + p.dir * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.radiusDelta * dt;
      p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    for (int k = 0; k < 4; ++k) p.color[k] += p.colorDelta[k] * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.spin += p.spinDelta * dt;
    ++i;
  }
  if (budget_) budget_->changed(counted, particles_.size());
  if (!active_ && particles_.empty()) finish();
}

void ParticleSystem::finish() {
  if (budget_) budget_->leave();
  budget_ = nullptr;
  std::vector<Particle>().swap(particles_);  // give the storage back
  unscheduleUpdate();
  setDormant();  // and leave the frame's walks (it stays in the tree)
}

void ParticleSystem::draw(DrawList& out, const Affine& world, std::uint8_t opacity) const {
  const TextureId tex = texture_ ? texture_->id : 0;
  for (const Particle& p : particles_) {
    const float h = p.size / 2;
    const float rad = -p.spin * kDegToRad;
    const float c = std::cos(rad) * h, s = std::sin(rad) * h;
    Quad q;
    q.texture = tex;
    const Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
    for (int k = 0; k < 4; ++k) q.corners[k] = world.apply(p.pos + corners[k]);
    // NaN (a colour gone wild in a broken file) counts as 0: converting it to a byte is undefined.
    auto byte = [](float v) {
      return static_cast<std::uint8_t>((v > 0 ? std::min(v, 1.0f) : 0.0f) * 255 + 0.5f);
    };
    q.r = byte(p.color[0]);
    q.g = byte(p.color[1]);
    q.b = byte(p.color[2]);
    q.a = static_cast<std::uint8_t>(byte(p.color[3]) * opacity / 255);
    q.blend = config_.blend;
    out.add(q);
  }
}

}  // namespace engine
