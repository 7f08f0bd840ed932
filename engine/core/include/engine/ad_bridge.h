// The bridge to the platform's ad networks. Requests have no result the game sees.
#pragma once

#include <string_view>

namespace engine {

// Platform interface. `network` is "admob" or "chartboost".
class AdBridge {
 public:
  virtual ~AdBridge() = default;
  // A banner at a network-specific position code.
  virtual void showBanner(std::string_view network, int positionCode) = 0;
  virtual void showFullscreen(std::string_view network) = 0;
};

}  // namespace engine
