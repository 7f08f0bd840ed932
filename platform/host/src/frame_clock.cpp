// Measuring and clamping frame times.
#include "platform/frame_clock.h"

#include <algorithm>

namespace platform {

float FrameClock::next(double now) {
  const double elapsed = started_ ? now - last_ : 0;
  restart(now);
  return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(kMaxFrame)));
}

}  // namespace platform
