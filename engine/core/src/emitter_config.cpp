// Reading an emitter from an XML property list (the particle editors' dictionary of keys and values).
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/particle_system.h"

namespace engine {

namespace {
using Values = std::unordered_map<std::string, std::string>;

float number(const Values& v, const char* key, float fallback) {
  auto it = v.find(key);
  if (it == v.end()) return fallback;
  char* end = nullptr;
  const float f = std::strtof(it->second.c_str(), &end);
  return end != it->second.c_str() && std::isfinite(f) ? f : fallback;
}

void colour(const Values& v, const char* prefix, const char* suffix, float out[4]) {
  static const char* const channels[4] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) out[i] = number(v, (std::string(prefix) + channels[i] + suffix).c_str(), out[i]);
}
}  // namespace

bool EmitterConfig::load(const std::string& path) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return false;
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) return false;

  Values v;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    if (!value) break;
    const std::string kind = value.name();
    if (kind == "true" || kind == "false") v[key.text().get()] = kind == "true" ? "1" : "0";
    else v[key.text().get()] = value.text().get();
  }

  EmitterConfig c;
  c.maxParticles = static_cast<int>(number(v, "maxParticles", 0));
  if (c.maxParticles <= 0) return false;
  constexpr int kParticleLimit = 10000;  // a typo in a file must not reserve gigabytes
  if (c.maxParticles > kParticleLimit) c.maxParticles = kParticleLimit;
  c.mode = number(v, "emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
  c.duration = number(v, "duration", -1);
  c.lifespan = number(v, "particleLifespan", 1);
  c.lifespanVar = number(v, "particleLifespanVariance", 0);
  c.angle = number(v, "angle", 90);
  c.angleVar = number(v, "angleVariance", 0);
  c.startSize = number(v, "startParticleSize", 16);
  c.startSizeVar = number(v, "startParticleSizeVariance", 0);
  c.endSize = number(v, "finishParticleSize", -1);
  c.endSizeVar = number(v, "finishParticleSizeVariance", 0);
  c.startSpin = number(v, "rotationStart", 0);
  c.startSpinVar = number(v, "rotationStartVariance", 0);
  c.endSpin = number(v, "rotationEnd", 0);
  c.endSpinVar = number(v, "rotationEndVariance", 0);
  colour(v, "startColor", "", c.startColor);
  colour(v, "startColorVariance", "", c.startColorVar);
  colour(v, "finishColor", "", c.endColor);
  colour(v, "finishColorVariance", "", c.endColorVar);
  c.sourceVar = {number(v, "sourcePositionVariancex", 0), number(v, "sourcePositionVariancey", 0)};
  c.gravity = {number(v, "gravityx", 0), number(v, "gravityy", 0)};
  c.speed = number(v, "speed", 0);
  c.speedVar = number(v, "speedVariance", 0);
  c.radialAccel = number(v, "radialAcceleration", 0);
  c.radialAccelVar = number(v, "radialAccelVariance", 0);
  c.tangentialAccel = number(v, "tangentialAcceleration", 0);
  c.tangentialAccelVar = number(v, "tangentialAccelVariance", 0);
  c.startRadius = number(v, "maxRadius", 0);
  c.startRadiusVar = number(v, "maxRadiusVariance", 0);
  c.endRadius = number(v, "minRadius", 0);
  c.endRadiusVar = number(v, "minRadiusVariance", 0);
  c.rotatePerSecond = number(v, "rotatePerSecond", 0);
  c.rotatePerSecondVar = number(v, "rotatePerSecondVariance", 0);
  const int src = static_cast<int>(number(v, "blendFuncSource", 770));
  const int dst = static_cast<int>(number(v, "blendFuncDestination", 771));
  c.blend = dst == 1 && (src == 770 || src == 1) ? Blend::Additive : Blend::Alpha;
  if (auto it = v.find("textureFileName"); it != v.end()) c.texture = it->second;
  *this = std::move(c);
  return true;
}

}  // namespace engine
