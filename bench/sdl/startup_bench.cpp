// Time from start to exit after the first presented frame: the game in its window (launch, home
// screen, one frame, its music started) against a plain SDL program that opens a window and
// presents once. Each run is a whole process; needs a display (xvfb-run -a where there is none).
// The first frame on its own, paired the same way, is startup_probe's (bench_table's start-up rows).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool g_failed = false;

// Runs the program to its end with its output thrown away; its exit code.
int runOnce(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void firstFrame(benchmark::State& state, std::vector<std::string> argv) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run -a");
    g_failed = true;
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int code = runOnce(argv);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (code != 0) {
      state.SkipWithError(("exit code " + std::to_string(code)).c_str());
      g_failed = true;
      return;
    }
  }
}

BENCHMARK_CAPTURE(firstFrame, bare_window, std::vector<std::string>{BARE_WINDOW})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#ifdef GAME
BENCHMARK_CAPTURE(firstFrame, game,
                  std::vector<std::string>{GAME, "--assets", LUMARINE_ASSET_DIR, "--script", FIRST_FRAME})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
