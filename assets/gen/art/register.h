// Each part of the generator adds its recipes to the catalog through one of these.
#pragma once

#include "core/catalog.h"

namespace assets {

void registerFaceAssets(Catalog& c);
void registerWardrobeAssets(Catalog& c);
void registerButtonAssets(Catalog& c);
void registerScreenAssets(Catalog& c);
void registerStageAssets(Catalog& c);
void registerParticleTextures(Catalog& c);
void registerSoundAssets(Catalog& c, const Settings& s);
void registerParticleFiles(Catalog& c, const Settings& s);
// The browser page's pictures: a catalog of their own (buildPageCatalog).
void registerPageAssets(Catalog& c);

}  // namespace assets
