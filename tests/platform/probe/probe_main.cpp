// The probe game: the real desktop shell hosting the probe app, for the shell's contract tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "probe_app.h"

int main(int argc, char** argv) {
  platform::ShellInfo info;
  info.program = "game";
  info.version = "probe";
  return platform::runShell(std::vector<std::string>(argv + 1, argv + argc),
                            [] { return std::make_unique<probe::ProbeApp>(); }, info);
}
