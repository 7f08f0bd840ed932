// Reading an emitter from an XML property list (the particle editors' dictionary of keys and values).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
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

// A whole number from a file, held to [lo, hi] before it becomes an int: converting a float beyond
// int's range (a count of 1e30) is undefined.
int whole(const Values& v, const char* key, int fallback, int lo, int hi) {
  const float f = number(v, key, static_cast<float>(fallback));
  return static_cast<int>(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi)));
}

// "startColorRed" ... "startColorAlpha", "startColorVarianceRed" ...
void colour(const Values& v, const char* prefix, float out[4]) {
  static const char* const channels[4] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) out[i] = number(v, (std::string(prefix) + channels[i]).c_str(), out[i]);
}
}  // namespace

bool EmitterConfig::parse(std::string_view text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return false;
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) return false;

  Values v;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    if (!value) break;
    const std::string kind = value.name();
    if (kind == "true" || kind == "false")
      v[key.text().get()] = std::string(1, kind == "true" ? '1' : '0');  // g++ 12 warns (falsely) on "1"/"0"
    else
      v[key.text().get()] = value.text().get();
  }

  EmitterConfig c;
  constexpr int kParticleLimit = 10000;  // a typo in a file must not reserve gigabytes
  c.maxParticles = whole(v, "maxParticles", 0, 0, kParticleLimit);
  if (c.maxParticles <= 0) return false;
  c.mode = number(v, "emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
  // Keys of the editors' schema that map one to one onto a field; absent keys keep the default.
  static const struct {
    const char* key;
    float EmitterConfig::*field;
  } kFloats[] = {
      {"duration", &EmitterConfig::duration},
      {"particleLifespan", &EmitterConfig::lifespan},
      {"particleLifespanVariance", &EmitterConfig::lifespanVar},
      {"angle", &EmitterConfig::angle},
      {"angleVariance", &EmitterConfig::angleVar},
      {"startParticleSize", &EmitterConfig::startSize},
      {"startParticleSizeVariance", &EmitterConfig::startSizeVar},
      {"finishParticleSize", &EmitterConfig::endSize},
      {"finishParticleSizeVariance", &EmitterConfig::endSizeVar},
      {"rotationStart", &EmitterConfig::startSpin},
      {"rotationStartVariance", &EmitterConfig::startSpinVar},
      {"rotationEnd", &EmitterConfig::endSpin},
      {"rotationEndVariance", &EmitterConfig::endSpinVar},
      {"speed", &EmitterConfig::speed},
      {"speedVariance", &EmitterConfig::speedVar},
      {"radialAcceleration", &EmitterConfig::radialAccel},
      {"radialAccelVariance", &EmitterConfig::radialAccelVar},
      {"tangentialAcceleration", &EmitterConfig::tangentialAccel},
      {"tangentialAccelVariance", &EmitterConfig::tangentialAccelVar},
      {"maxRadius", &EmitterConfig::startRadius},
      {"maxRadiusVariance", &EmitterConfig::startRadiusVar},
      {"minRadius", &EmitterConfig::endRadius},
      {"minRadiusVariance", &EmitterConfig::endRadiusVar},
      {"rotatePerSecond", &EmitterConfig::rotatePerSecond},
      {"rotatePerSecondVariance", &EmitterConfig::rotatePerSecondVar},
  };
  for (const auto& f : kFloats) c.*f.field = number(v, f.key, c.*f.field);
  colour(v, "startColor", c.startColor);
  colour(v, "startColorVariance", c.startColorVar);
  colour(v, "finishColor", c.endColor);
  colour(v, "finishColorVariance", c.endColorVar);
  c.sourceVar = {number(v, "sourcePositionVariancex", 0), number(v, "sourcePositionVariancey", 0)};
  c.gravity = {number(v, "gravityx", 0), number(v, "gravityy", 0)};
  // GL blend factors are small numbers; anything else is no blend the file could mean.
  const int src = whole(v, "blendFuncSource", 770, -1, 0x10000);
  const int dst = whole(v, "blendFuncDestination", 771, -1, 0x10000);
  c.blend = dst == 1 && (src == 770 || src == 1) ? Blend::Additive : Blend::Alpha;
  if (auto it = v.find("textureFileName"); it != v.end()) c.texture = it->second;
  *this = std::move(c);
  return true;
}

}  // namespace engine
