// Reading each particle file once.
#include "engine/emitter_cache.h"

#include "engine/assets.h"

namespace engine {

// A file that can't be read or parsed is stored as an empty optional, so the failure is remembered
// too and later calls return null without reading.
const EmitterConfig* EmitterCache::get(const std::string& file) {
  auto it = byName_.find(file);
  if (it == byName_.end()) {
    std::optional<EmitterConfig> config;
    if (auto text = assets_.read(file, EmitterConfig::kMaxFileBytes)) {
      EmitterConfig parsed;
      if (parsed.parse(*text)) config = std::move(parsed);
    }
    it = byName_.emplace(file, std::move(config)).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace engine
