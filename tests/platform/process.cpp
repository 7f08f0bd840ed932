// fork/exec with three pipes, read with poll so that neither output can fill up and block the child.
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform::testing {

namespace {
// Runs in the child between fork and exec, so the test's own environment and folder stay as they
// are. Removal comes before setting: a name in both lists ends up set.
void applyOptions(const ProcessOptions& options) {
  for (const std::string& k : options.unset) unsetenv(k.c_str());
  for (const auto& [k, v] : options.env) setenv(k.c_str(), v.c_str(), 1);
  // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
  // otherwise run or be printed a second time. A folder that cannot be entered gives 127, as a
  // failed exec does.
  if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) _exit(127);
}
// Replaces the child with the program, looked up in PATH when its name has no slash. The pointers
// refer to the strings in `argv`, which must hold at least the program; execvp returns only on
// failure.
[[noreturn]] void exec(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}
}  // namespace

// A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b". Empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> ProcessResult::outLines() const {
  return splitLines(out);
}
std::vector<std::string> ProcessResult::errLines() const {
  return splitLines(err);
}

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  ProcessResult result;
  int in[2], out[2], err[2];
  // Close-on-exec: a child started by another thread at the same time must not hold these ends open.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) return result;
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    // The copies made by dup2 do not inherit close-on-exec, so 0, 1 and 2 survive the exec while
    // the original ends go.
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    applyOptions(options);
    exec(argv);
  }
  // The parent must drop the child's ends. While it held a write end itself, reading the outputs
  // would never reach their end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  std::size_t written = 0;
  if (options.input.empty()) {
    close(in[1]);
    in[1] = -1;
  } else {
    // A blocking write of more than the pipe can take would stall here while the child waits for
    // its own output to be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.killAfterSeconds);
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    // Standard input is last in the array, so a count of 2 leaves it out once it is closed.
    const int n = in[1] >= 0 ? 3 : 2;
    // Waking every 200 ms lets the deadline below be checked even when the child is silent.
    if (poll(fds, n, 200) < 0) break;
    char buf[65536];
    for (int i = 0; i < 2; ++i) {
      bool& open = i == 0 ? outOpen : errOpen;
      // A pipe closed with nothing left in it reports only POLLHUP; the read then returns 0 and
      // marks that output as ended.
      if (!open || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t got = read(fds[i].fd, buf, sizeof buf);
      if (got <= 0)
        open = false;
      else
        (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(got));
    }
    // POLLERR means the child has closed its input. With SIGPIPE ignored the write just fails, and
    // the rest of the input is given up.
    if (n == 3 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t put = write(in[1], options.input.data() + written, options.input.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if (put < 0 || written == options.input.size()) {
        close(in[1]);
        in[1] = -1;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
  }
  // The child may close both outputs with input still unsent. Closing this end lets it see the end
  // of its input before the wait below.
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Child::Child(const std::vector<std::string>& argv, const ProcessOptions& options) {
  char name[] = "/tmp/lumarine-child-err-XXXXXX";
  // mkostemp replaces the X's in `name` with the real ending, so the name is stored only after the
  // call; errors() and the destructor need it.
  const int errFd = mkostemp(name, O_CLOEXEC);
  errFile_ = name;
  int in[2], out[2];
  // Leaves pid_ at -1, which is how started() tells that there is no child.
  if (errFd < 0 || pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC)) return;
  ::signal(SIGPIPE, SIG_IGN);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(errFd, 2);
    for (int fd : {in[0], in[1], out[0], out[1], errFd}) close(fd);
    applyOptions(options);
    exec(argv);
  }
  close(in[0]);
  close(out[1]);
  close(errFd);
  in_ = in[1];
  out_ = out[0];
}

Child::~Child() {
  // A child already waited for is left alone, since the system may have given its number to
  // another process.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  closeInput();
  if (out_ >= 0) close(out_);
  unlink(errFile_.c_str());
}

void Child::write(const std::string& text) {
  std::size_t done = 0;
  // A pipe may take only part of the text, so the rest is tried again. On an error or a closed
  // input what remains is dropped silently.
  while (in_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

void Child::closeInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

std::optional<std::string> Child::readLine(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    // Lines already received are handed out before the time is looked at, so they come back even
    // with `seconds` at 0. One read may bring several lines or part of one.
    const auto nl = pending_.find('\n');
    if (nl != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (out_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char buf[4096];
    const ssize_t n = read(out_, buf, sizeof buf);
    // At the end of output an unfinished last line is not returned here; it stays in all_, where
    // drainOutput shows it.
    if (n <= 0) {
      close(out_);
      out_ = -1;
      return std::nullopt;
    }
    pending_.append(buf, static_cast<std::size_t>(n));
    all_.append(buf, static_cast<std::size_t>(n));
  }
}

std::string Child::drainOutput(double seconds) {
  // The time limit applies to each line anew, not to the whole, and a silence of that length also
  // ends the draining.
  while (readLine(seconds)) {
  }
  return all_;
}

void Child::signal(int sig) {
  if (pid_ > 0 && !reaped_) kill(pid_, sig);
}

int Child::wait(double seconds) {
  if (pid_ <= 0) return -1;
  if (reaped_) return exitCode_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  // Looks every 20 ms without blocking, so the deadline can be kept. After a kill the blocking
  // waitpid still collects the child.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    usleep(20000);
  }
  reaped_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exitCode_;
}

std::string Child::errors() const {
  std::ifstream in(errFile_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace platform::testing
