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
  Catalog c(/*doubleSize=*/false);  // the page's icons come in the sizes browsers ask for
  registerPageAssets(c);
  return c;
}

}  // namespace assets
