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

}  // namespace assets
