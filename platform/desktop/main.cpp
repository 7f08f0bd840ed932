// The desktop game: the shell hosting game_app.
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/desktop/monkey_game_checks.h"
#include "platform/desktop/shell.h"

int main(int argc, char** argv) {
  platform::ShellInfo info;
  info.version = LUMARINE_VERSION;
  info.builtAssetDir = LUMARINE_ASSET_DIR;
  info.checks = lumarineMonkeyChecks();
  info.launchImages = {
#include "launch_images.inc"
  };
  return platform::runShell(
      std::vector<std::string>(argv + 1, argv + argc), [] { return std::make_unique<game_app>(); }, info);
}
