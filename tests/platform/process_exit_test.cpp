// Ending the process after a run: what was written to standard output arrives, the exit code is the
// run's, and no exit handler or destructor runs (they are what the quick end leaves out).
#include "platform/desktop/process_exit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

void sayHandler() {
  std::fputs(" and the exit handler", stdout);
}

struct Loud {
  ~Loud() { std::fputs(" and a destructor", stdout); }
};

TEST(EndProcess, FlushesOutputAndEndsWithTheCodeRunningNoHandler) {
  for (const int code : {0, 1, 2}) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::fflush(stdout);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      std::atexit(sayHandler);
      static Loud loud;
      // Buffered (a pipe is not a terminal): only the flush can bring it out.
      std::fputs("the run's last line", stdout);
      endProcess(code);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), code);
    EXPECT_EQ(text, "the run's last line");
  }
}

}  // namespace
}  // namespace platform
