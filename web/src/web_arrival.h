// The page's answer to the engine's asset-arrival hook: the page downloads the asset packages in the
// order the screens come and writes each into the game's files as it arrives (shell.html); this asks
// the page which have (for a studio, with the chosen girl's pictures), tells it when a screen waits,
// so that it shows its indicator, and which files the screens that can open next want, so that it
// fetches them first. The page also knows every picture's design size, for pictures asked for before
// their files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_arrival.h"

namespace web {

class WebArrival final : public engine::AssetArrival {
 public:
  bool screenArrived(std::string_view type) override;
  bool fileArrived(std::string_view name) override;
  void waiting(bool waiting) override;
  void prefer(const std::vector<std::string>& names) override;
  std::optional<engine::Size> pictureSize(std::string_view name) override;
};

}  // namespace web
