// Particle files from their text sources.
#include "particles/plist.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace assets {
namespace {

// Turns "key = value" text into an XML property list, with one table of keys deciding what is
// accepted. The table gives each key a type and a default: parsing starts from the defaults,
// overwrites values in place and checks numbers against the type, and writing looks the type up
// again to choose the XML tag. Values stay text all the way through; they are converted to numbers
// only to be checked.
enum class Type { Real, Integer, Text };
struct Key {
  const char* name;
  Type type;
  const char* value;  // default
};

// Every key of the schema that the engine reads, with the defaults of a still, white, short burst.
const Key kKeys[] = {
    {"maxParticles", Type::Integer, "20"},
    {"duration", Type::Real, "1"},
    {"particleLifespan", Type::Real, "1"},
    {"particleLifespanVariance", Type::Real, "0"},
    {"emitterType", Type::Integer, "0"},
    {"angle", Type::Real, "90"},
    {"angleVariance", Type::Real, "0"},
    {"speed", Type::Real, "0"},
    {"speedVariance", Type::Real, "0"},
    {"gravityx", Type::Real, "0"},
    {"gravityy", Type::Real, "0"},
    {"radialAcceleration", Type::Real, "0"},
    {"radialAccelVariance", Type::Real, "0"},
    {"tangentialAcceleration", Type::Real, "0"},
    {"tangentialAccelVariance", Type::Real, "0"},
    {"startParticleSize", Type::Real, "16"},
    {"startParticleSizeVariance", Type::Real, "0"},
    {"finishParticleSize", Type::Real, "16"},
    {"finishParticleSizeVariance", Type::Real, "0"},
    {"rotationStart", Type::Real, "0"},
    {"rotationStartVariance", Type::Real, "0"},
    {"rotationEnd", Type::Real, "0"},
    {"rotationEndVariance", Type::Real, "0"},
    {"startColorRed", Type::Real, "1"},
    {"startColorGreen", Type::Real, "1"},
    {"startColorBlue", Type::Real, "1"},
    {"startColorAlpha", Type::Real, "1"},
    {"startColorVarianceRed", Type::Real, "0"},
    {"startColorVarianceGreen", Type::Real, "0"},
    {"startColorVarianceBlue", Type::Real, "0"},
    {"startColorVarianceAlpha", Type::Real, "0"},
    {"finishColorRed", Type::Real, "1"},
    {"finishColorGreen", Type::Real, "1"},
    {"finishColorBlue", Type::Real, "1"},
    {"finishColorAlpha", Type::Real, "0"},
    {"finishColorVarianceRed", Type::Real, "0"},
    {"finishColorVarianceGreen", Type::Real, "0"},
    {"finishColorVarianceBlue", Type::Real, "0"},
    {"finishColorVarianceAlpha", Type::Real, "0"},
    {"sourcePositionVariancex", Type::Real, "0"},
    {"sourcePositionVariancey", Type::Real, "0"},
    {"maxRadius", Type::Real, "0"},
    {"maxRadiusVariance", Type::Real, "0"},
    {"minRadius", Type::Real, "0"},
    {"minRadiusVariance", Type::Real, "0"},
    {"rotatePerSecond", Type::Real, "0"},
    {"rotatePerSecondVariance", Type::Real, "0"},
    {"blendFuncSource", Type::Integer, "770"},
    {"blendFuncDestination", Type::Integer, "771"},
    {"textureFileName", Type::Text, ""},
};

// The pointer leads into the static table, so it stays valid for the whole run; null means the key
// is unknown.
const Key* findKey(std::string_view name) {
  for (const Key& k : kKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// Returns a view into the caller's text, not a copy. The casts matter because isspace is undefined
// for negative char values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool isNumber(const std::string& v, bool integer, double& out) {
  char* end = nullptr;
  out = std::strtod(v.c_str(), &end);
  // strtod accepts an empty string without moving on, hence the separate test. "3x" fails as the x
  // is left over, and "inf" and "nan" fail as not finite.
  if (v.empty() || *end != '\0' || !std::isfinite(out)) return false;
  // 2.5 passes as a real but not as an integer, since its floor is 2.
  return !integer || out == std::floor(out);
}

// GL blend factors that make sense for particles: ZERO, ONE and the SRC/DST colour/alpha family.
bool isBlendFactor(double v) {
  return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308);
}

// Returns a reference so that the parser can overwrite the value in place. The key must already be
// in the list; asking for another one is a programming error, hence logic_error.
std::string& valueOf(ParticleSource& s, const std::string& key) {
  for (auto& [k, v] : s.values)
    if (k == key) return v;
  throw std::logic_error("no key " + key);
}

}  // namespace

ParticleSource particleDefaults() {
  ParticleSource s;
  for (const Key& k : kKeys) s.values.emplace_back(k.name, k.value);
  return s;
}

ParticleSource parseParticleSource(std::string_view text, const std::string& file,
                                   const ParticleSource& defaults) {
  // Working on a copy of the defaults keeps every key present, whatever the text leaves out. A key
  // given twice keeps its last value.
  ParticleSource s = defaults;
  int line = 0;
  // Always throws, so the code after a failed check can rely on it, as with k being non-null
  // below. It reads `line` by reference and so reports the current one.
  auto fail = [&](const std::string& msg) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + msg);
  };
  while (!text.empty()) {
    ++line;
    auto nl = text.find('\n');
    std::string_view l = trim(text.substr(0, nl));
    // A last line without a newline leaves an empty view, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // '#' counts only at the start of a line; after a value it is part of that value.
    if (l.empty() || l.front() == '#') continue;
    // Splits at the first '=', so a value may itself contain one.
    auto eq = l.find('=');
    if (eq == std::string_view::npos) fail("expected 'key = value'");
    std::string key(trim(l.substr(0, eq))), value(trim(l.substr(eq + 1)));
    const Key* k = findKey(key);
    if (!k) fail("unknown key '" + key + "'");
    double num = 0;
    if (k->type != Type::Text && !isNumber(value, k->type == Type::Integer, num))
      fail("'" + key + "' needs " + (k->type == Type::Integer ? "an integer" : "a number"));
    valueOf(s, key) = value;
  }
  line = 0;
  double v = 0;
  // The result can be ignored: a number from the text was checked in the loop, and the call is
  // only needed to fill v.
  isNumber(valueOf(s, "duration"), false, v);
  if (v < 0.5 || v > 1.5) fail("duration must be a burst of 0.5 to 1.5 s, not " + valueOf(s, "duration"));
  isNumber(valueOf(s, "emitterType"), true, v);
  if (v != 0 && v != 1) fail("emitterType is 0 (gravity) or 1 (radial)");
  isNumber(valueOf(s, "maxParticles"), true, v);
  if (v < 1 || v > 500) fail("maxParticles must be 1 to 500");
  for (const char* b : {"blendFuncSource", "blendFuncDestination"}) {
    isNumber(valueOf(s, b), true, v);
    if (!isBlendFactor(v)) fail(std::string(b) + " is not a GL blend factor");
  }
  const std::string& tex = valueOf(s, "textureFileName");
  // Five characters is the shortest name, as in "a.png". '<' and '&' are refused because toPlist
  // writes values without escaping them, and '/' keeps the name free of folders.
  if (tex.size() < 5 || tex.substr(tex.size() - 4) != ".png" || tex.find_first_of("/<&") != std::string::npos)
    fail("textureFileName must name a PNG in the asset folder");
  return s;
}

std::string toPlist(const ParticleSource& source) {
  auto values = source.values;
  // Sorts a copy by key, so the output order depends neither on the table nor on the caller's
  // list.
  std::sort(values.begin(), values.end());
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : values) {
    // Not checked for null: every key must come from the table, as it does in a source built from
    // particleDefaults.
    const Key* k = findKey(key);
    const char* tag = k->type == Type::Integer ? "integer" : k->type == Type::Real ? "real" : "string";
    out += "\t<key>" + key + "</key>\n\t<" + tag + ">" + value + "</" + tag + ">\n";
  }
  out += "</dict>\n</plist>\n";
  return out;
}

}  // namespace assets
