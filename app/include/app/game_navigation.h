// The app's answers to the screens' navigation: which screen each request makes. Installed for as
// long as it lives: the app holds one, and so does anything that makes screens without the app
// (tests, benchmarks).
#pragma once

#include <string_view>
#include <vector>

#include "scenes/common/navigation.h"

class game_navigation final : public navigation {
 public:
  game_navigation() { install(this); }
  ~game_navigation() override { uninstall(this); }
  game_navigation(const game_navigation&) = delete;
  game_navigation& operator=(const game_navigation&) = delete;

  std::unique_ptr<engine::Scene> home() override;
  std::unique_ptr<engine::Scene> activity_selection() override;
  std::unique_ptr<engine::Scene> activity(int n) override;
  std::string_view activity_type(int n) override;
  std::unique_ptr<engine::Scene> again(std::string_view type) override;

  // The type names of every screen again() makes, the launch's first.
  static std::vector<std::string_view> screen_types();
  // The screens a child can open from the screen of type `type`, the likeliest first; the screen's
  // own restart is left out (it shows what is on show already). Empty for a type not made here.
  static std::vector<std::string_view> next_screens(std::string_view type);
};
