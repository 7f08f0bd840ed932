// The full catalog: every module's recipes.
#include "core/catalog.h"

#include "art/register.h"

namespace assets {

Catalog buildCatalog(const Settings& settings) {
  Catalog c;
  registerSoundAssets(c, settings);  // first: the slowest jobs start first
  registerFaceAssets(c);
  registerWardrobeAssets(c);
  registerButtonAssets(c);
  registerScreenAssets(c);
  registerStageAssets(c);
  registerParticleTextures(c);
  registerParticleFiles(c, settings);
  return c;
}

Catalog buildPageCatalog() {
  Catalog c;
  registerPageAssets(c);
  return c;
}

}  // namespace assets
