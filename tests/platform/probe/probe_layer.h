// The probe game's screens: small, fixed and known, so that the shell's contract can be tested
// without depending on the real game's content. Stage 1 ("probe") has a button that plays an effect,
// logs, asks for a banner and opens stage 2 ("second"), where any touch asks for a full-screen ad,
// mutes both volumes and stops the music. Every touch the layer receives is logged with its finger
// and scene point.
#pragma once

#include <memory>
#include <string>

#include "engine/scene.h"

namespace probe {

class ProbeLayer : public engine::Layer {
 public:
  // Touches begun on stage 2 so far in the process (the monkey's probe checks read it).
  static long long secondScreenTouches();
  static std::unique_ptr<engine::Scene> createScene(int stage);
  explicit ProbeLayer(int stage) : stage_(stage) {}

  bool init() override;
  void onEnter() override;
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;
  void onTouchMoved(engine::Touch& touch, engine::TouchEvent& event) override;
  void onTouchEnded(engine::Touch& touch, engine::TouchEvent& event) override;
  void onTouchCancelled(engine::Touch& touch, engine::TouchEvent& event) override;
  std::string_view typeName() const override { return stage_ == 1 ? "probe" : "second"; }

 private:
  void logTouch(const char* phase, const engine::Touch& touch) const;
  void buttonTapped();
  int stage_;
};

}  // namespace probe
