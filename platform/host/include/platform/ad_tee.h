// Sends every ad request to two bridges: the printed contract lines and the app's own ad networks.
#pragma once

#include "engine/ad_bridge.h"

namespace platform {

class AdTee final : public engine::AdBridge {
 public:
  // Neither bridge is owned; both must outlive the tee.
  AdTee(engine::AdBridge& first, engine::AdBridge& second) : a_(first), b_(second) {}

  void showBanner(std::string_view network, int positionCode) override {
    a_.showBanner(network, positionCode);
    b_.showBanner(network, positionCode);
  }
  void showFullscreen(std::string_view network) override {
    a_.showFullscreen(network);
    b_.showFullscreen(network);
  }

 private:
  engine::AdBridge& a_;
  engine::AdBridge& b_;
};

}  // namespace platform
