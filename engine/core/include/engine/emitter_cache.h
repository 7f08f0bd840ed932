// Particle definitions by file name, each read and parsed once per director: a sparkle started on
// every tap costs a copy of the definition, not a file read and an XML parse.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/particle_system.h"

namespace engine {

class AssetFolder;

class EmitterCache {
 public:
  // `assets` is not owned and must outlive the cache.
  explicit EmitterCache(const AssetFolder& assets) : assets_(assets) {}
  // The file's definition, or null when it is missing or broken (remembered, not tried again). The
  // definition lives as long as the cache.
  const EmitterConfig* get(const std::string& file);
  std::size_t size() const { return byName_.size(); }

 private:
  const AssetFolder& assets_;
  std::unordered_map<std::string, std::optional<EmitterConfig>> byName_;
};

}  // namespace engine
