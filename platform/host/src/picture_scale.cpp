// Choosing the picture set.
#include "platform/picture_scale.h"

namespace platform {

int pictureScaleFor(engine::Size pixels) {
  // At exactly 1.5 times the 1x pictures still look right; past it their magnification shows.
  constexpr float kMagnified = 1.5f;
  return pixels.width > kPictureDesignSize.width * kMagnified ||
                 pixels.height > kPictureDesignSize.height * kMagnified
             ? 2
             : 1;
}

}  // namespace platform
