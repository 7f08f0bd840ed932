// The ad bridge's native half on Android: each request calls the activity's AdBridge methods
// (com.lumarine.game.AdBridge) through JNI, on the game's thread.
#pragma once

#include <string_view>

#include "engine/ad_bridge.h"

namespace android_shell {

class AndroidAdBridge final : public engine::AdBridge {
 public:
  void showBanner(std::string_view network, int positionCode) override;
  void showFullscreen(std::string_view network) override;
};

}  // namespace android_shell
