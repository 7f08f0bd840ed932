// The desktop game: the shell hosting game_app.
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_navigation.h"
#include "app/screen_pictures.h"
#include "platform/desktop/built_screen_pictures.h"
#include "platform/desktop/monkey_game_checks.h"
#include "platform/desktop/shell.h"
#include "scenes/common/chosen_girl.h"

// Fills in the shell's settings and hands them over with the arguments, less the program name, and
// a factory for the game; the shell's result becomes the exit code.
int main(int argc, char** argv) {
  platform::ShellInfo info;
  info.version = LUMARINE_VERSION;
  info.builtAssetDir = LUMARINE_ASSET_DIR;
  info.checks = lumarineMonkeyChecks();
  const std::vector<screen_picture>& pictures = built_screen_pictures();
  info.launchImages = screen_pictures_of(game_navigation::screen_types().front(), chosen_girl(), pictures);
  // The girl is asked for at each call, not once at launch; the table is held by reference, which
  // stays valid until runShell returns.
  info.picturesAhead = [&pictures](const std::string& screen) {
    return screen_pictures_ahead(screen, chosen_girl(), pictures);
  };
  return platform::runShell(
      std::vector<std::string>(argv + 1, argv + argc), [] { return std::make_unique<game_app>(); }, info);
}
