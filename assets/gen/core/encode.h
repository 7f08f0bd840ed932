// Turns a payload into the bytes of its file, and fingerprints a payload before encoding it.
#pragma once

#include <cstdint>
#include <string>

#include "core/payload.h"

namespace assets {

// Changes whenever the payload or the encoder settings would give different bytes.
std::uint64_t fingerprint(const Payload& payload);
std::string encodePayload(const Payload& payload);

}  // namespace assets
