// The desktop shell's main(): the command line, the window or the headless run, the launch, and
// then the script, the monkey or the interactive loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "platform/desktop/monkey_checks.h"

namespace platform {

using AppFactory = std::function<std::unique_ptr<engine::Application>()>;

struct ShellInfo {
  std::string program = "game";
  std::string version;
  std::string builtAssetDir;  // the build's generated asset folder, used when none sits next to the binary
  GameChecks checks;          // what the monkey checks of the game itself, and how it names its states
  // Asset names of the pictures the first screen shows. A windowed run has them decoded on worker
  // threads while it opens the window and its GL context, so that the launch finds them decoded.
  std::vector<std::string> launchImages;
  // The asset names of the pictures to have ready while the screen of layer type `screen` is on
  // show (see Session::Config::picturesAhead); a windowed run decodes them on worker threads.
  std::function<std::vector<std::string>(const std::string& screen)> picturesAhead;
};

// Exit codes: 0 done, 1 the game or the machine failed (no display, the monkey found a fault),
// 2 a bad command line, an unreadable file or a malformed script line.
int runShell(const std::vector<std::string>& args, const AppFactory& makeApp, const ShellInfo& info);

}  // namespace platform
