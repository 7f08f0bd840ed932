// The visible size a port is asked for as text ("1280x720"): the desktop's --size, the page's ?size=.
#pragma once

#include <optional>
#include <string_view>

#include "engine/geometry.h"

namespace platform {

// Each side is a whole number of pixels from 1 to kMaxVisibleSide.
inline constexpr int kMaxVisibleSide = 16384;

// WIDTHxHEIGHT, digits only; nothing for anything else.
std::optional<engine::Size> parseVisibleSize(std::string_view text);

}  // namespace platform
