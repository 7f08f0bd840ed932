// The probe game: the real desktop shell hosting the probe app, for the shell's contract tests.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/shell.h"
#include "probe_app.h"
#include "probe_layer.h"

int main(int argc, char** argv) {
  platform::ShellInfo info;
  info.program = "game";
  info.version = "probe";
  // The monkey's checks of the probe: its states by name, and, where PROBE_FAULT_AFTER=N is set, a
  // fault planted at the Nth touch on the second screen, so that tests can watch a run that fails.
  const char* fault = std::getenv("PROBE_FAULT_AFTER");
  const long long faultAfter = fault ? std::atoll(fault) : 0;
  info.checks.stateError = [faultAfter](engine::Director&) {
    const long long n = probe::ProbeLayer::secondScreenTouches();
    return faultAfter > 0 && n >= faultAfter
               ? "planted fault at touch " + std::to_string(n) + " on the second screen"
               : std::string();
  };
  info.checks.states = [](const engine::Node&, std::set<std::string>& reached) {
    if (probe::ProbeLayer::secondScreenTouches() > 0) reached.insert("second-touched");
  };
  return platform::runShell(
      std::vector<std::string>(argv + 1, argv + argc), [] { return std::make_unique<probe::ProbeApp>(); },
      info);
}
