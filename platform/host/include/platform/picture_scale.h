// Which picture set a screen gets: the pictures are drawn for the 1024 x 768 design grid, and a
// screen of more than one and a half times that in either direction gets the set drawn at twice it
// (the asset folder's "2x" folder), which would otherwise be shown magnified and soft.
#pragma once

#include "engine/geometry.h"

namespace platform {

// The size the pictures of the 1x set are drawn for.
inline constexpr engine::Size kPictureDesignSize{1024, 768};

// 2 where `pixels` (what the pictures land on: a window's drawable, a canvas's device pixels, the
// size of a headless run's shots) is wider than 1536 or taller than 1152, else 1.
int pictureScaleFor(engine::Size pixels);

}  // namespace platform
