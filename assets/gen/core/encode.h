// Turns a payload into the bytes of its file, and fingerprints a payload before encoding it.
#pragma once

#include <cstdint>
#include <string>

#include "core/payload.h"

namespace assets {

// `scale`: the picture's pixels a grid point (its transparent edge carries colour as far on the
// grid at any scale). Changes whenever the payload or the encoder settings would give different
// bytes.
std::uint64_t fingerprint(const Payload& payload, int scale = 1);
std::string encodePayload(const Payload& payload, int scale = 1);

}  // namespace assets
