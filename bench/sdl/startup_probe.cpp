// Times one program from its start to a line it prints (its first presented frame) and to its exit:
//
//   startup_probe LINE PROGRAM [ARG ...]
//
// prints "first_frame_ms T" (from just before the fork to the moment LINE is read from the
// program's standard output, which the program flushes right after presenting) and "exit_ms T" (to
// the moment it has exited and been reaped). Exit code 0 only when the program printed LINE and
// exited 0.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_probe LINE PROGRAM [ARG ...]\n");
    return 2;
  }
  const std::string marker = argv[1];
  int out[2];
  if (pipe(out) != 0) return 1;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    dup2(out[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(out[0]);
    close(out[1]);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  close(out[1]);
  auto msSince = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  double firstFrame = -1;
  FILE* in = fdopen(out[0], "r");
  char line[4096];
  while (in && std::fgets(line, sizeof line, in)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (firstFrame < 0 && s == marker) firstFrame = msSince();
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double exited = msSince();
  if (in) std::fclose(in);
  if (firstFrame >= 0) std::printf("first_frame_ms %.3f\n", firstFrame);
  std::printf("exit_ms %.3f\n", exited);
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) std::fprintf(stderr, "startup_probe: %s did not exit 0\n", argv[2]);
  if (firstFrame < 0) std::fprintf(stderr, "startup_probe: %s never printed '%s'\n", argv[2], marker.c_str());
  return ok && firstFrame >= 0 ? 0 : 1;
}
