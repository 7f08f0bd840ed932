// Runs a program as a child process with some standard input and collects what it printed and how
// it ended, so that tests can check the shell's contract from outside.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

struct ProcessResult {
  int exitCode = -1;  // -1: killed by a signal or not started
  std::string out, err;
  std::vector<std::string> outLines() const;
  std::vector<std::string> errLines() const;
};

struct ProcessOptions {
  std::string input;                                     // written to standard input, then closed
  std::vector<std::pair<std::string, std::string>> env;  // set in the child
  std::vector<std::string> unset;                        // removed from the child's environment
  std::string workDir;                                   // empty: the test's own
  int killAfterSeconds = 120;  // a guard against a hung child, not a time limit on the test
};

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// A child that runs while the test does other things (talks to it through a pipe, or clicks its
// window). Standard output is a pipe read line by line; standard error goes to a file.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const ProcessOptions& options = {});
  ~Child();  // kills the child if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  void write(const std::string& text);
  void closeInput();
  // The next line of standard output, or nothing once `seconds` pass without one or it closes.
  std::optional<std::string> readLine(double seconds);
  // Everything read so far, and the rest until the child closes its output.
  std::string drainOutput(double seconds);
  void signal(int sig);
  // Waits for the end (killing the child after `seconds`); the exit code, -1 for a signal.
  int wait(double seconds);
  std::string errors() const;

 private:
  int pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string pending_, all_, errFile_;
  bool reaped_ = false;
  int exitCode_ = -1;
};

// Splits text into lines, without their newlines.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace platform::testing
