// Particle files: small "key = value" text sources turned into the common particle-editor schema
// (an XML property list holding one dictionary).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assets {

struct ParticleSource {
  std::vector<std::pair<std::string, std::string>> values;  // key, value text
};

// Reads "key = value" lines ('#' starts a comment) over the defaults; unknown keys, bad numbers and
// values the game cannot use (an endless or too long burst, an unknown blend) are errors, thrown
// with "FILE:LINE: message".
ParticleSource parseParticleSource(std::string_view text, const std::string& file,
                                   const ParticleSource& defaults);
// The defaults: every key of the schema with a neutral value.
ParticleSource particleDefaults();
std::string toPlist(const ParticleSource& source);

}  // namespace assets
