// Recipes of the particle files: one per text source in the particle folder ("lips.txt" makes
// "lips.plist"), each laid over the schema's defaults.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "art/register.h"
#include "core/file_io.h"
#include "particles/plist.h"

namespace assets {

void registerParticleFiles(Catalog& c, const Settings& s) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> sources;
  for (const auto& e : fs::directory_iterator(s.particleDir, ec))
    if (e.path().extension() == ".txt") sources.push_back(e.path());
  if (ec) throw std::runtime_error(s.particleDir + ": " + ec.message());
  std::sort(sources.begin(), sources.end());
  for (const fs::path& p : sources) {
    c.add(p.stem().string() + ".plist", [p]() -> Payload {
      auto text = readFile(p.string());
      if (!text) throw std::runtime_error("cannot read " + p.string());
      return Text{toPlist(parseParticleSource(*text, p.filename().string(), particleDefaults()))};
    });
  }
}

}  // namespace assets
