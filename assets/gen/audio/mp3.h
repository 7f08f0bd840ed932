// MP3 encoding through libmp3lame, with the LAME tag so that decoders trim the encoder's padding.
#pragma once

#include <string>

#include "core/payload.h"

namespace assets {

std::string encodeMp3(const Sound& sound);

}  // namespace assets
