// Spoken words: the same samples however many are said at once, no pipe shared between siblings,
// and a broken synthesiser fails the word instead of cutting it short.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "audio/sounds.h"

namespace {

namespace fs = std::filesystem;

// The order is the index that ties a word's lone result to its concurrent one in the first test.
const char* const kWords[] = {"Eyebrows",  "Eye shadow", "Eye color", "Eyeliner", "Lipstick",
                              "Hairstyle", "Blusher",    "Dresses",   "Shoes",    "Bracelets"};

// Emptying the folder first matters: a "held" or "release" left by an interrupted run would let
// the pipe test go ahead too early.
fs::path scratch(const std::string& name) {
  const fs::path dir = fs::path(LUMARINE_TEST_TMP) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A stand-in for flite: a shell script that runs `body` with the word in $8.
std::string fakeFlite(const fs::path& dir, const std::string& body) {
  const fs::path p = dir / "flite";
  // The temporary stream closes at the end of this statement, so the script is complete and no
  // longer open for writing when it is executed.
  std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  return p.string();
}

// Polls for about ten seconds at most (1000 x 10 ms); the last look decides, so a file that
// appears during the final sleep still counts.
bool waitFor(const fs::path& p) {
  for (int i = 0; i < 1000 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(p);
}

TEST(Speech, ManyWordsAtOnceSayWhatOneAtATimeSays) {
  std::vector<assets::Sound> alone;
  for (const char* w : kWords) alone.push_back(assets::speak(LUMARINE_FLITE, w));
  for (int round = 0; round < 3; ++round) {
    // Sized before the threads start: each writes only its own element, so nothing reallocates and
    // no lock is needed.
    std::vector<assets::Sound> together(std::size(kWords));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(kWords); ++i)
      threads.emplace_back([&, i] { together[i] = assets::speak(LUMARINE_FLITE, kWords[i]); });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < std::size(kWords); ++i)
      EXPECT_TRUE(together[i].samples == alone[i].samples) << kWords[i] << " in round " << round;
  }
}

std::set<std::string> pipesOfThisProcess() {
  std::set<std::string> pipes;
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
    std::string target = fs::read_symlink(fd.path(), ec).string();
    // The link text carries the pipe's inode number, the same in every process that holds the
    // pipe, so it can be compared with the list the probe script writes.
    if (target.rfind("pipe:", 0) == 0) pipes.insert(target);
  }
  return pipes;
}

// While one word is being read, another word's synthesiser starts: it must not hold the first one's
// pipe, or the first read waits for the wrong process to exit.
TEST(Speech, ASiblingsChildInheritsNoPipe) {
  const fs::path dir = scratch("speech-fds");
  const std::string held = (dir / "held").string(), release = (dir / "release").string(),
                    listing = (dir / "probe-fds").string();
  // "hold" announces itself through one file and waits for another, giving up with an error after
  // 1000 turns; "probe" lists its own shell's descriptors. Both then become the real flite by
  // exec.
  const std::string flite =
      fakeFlite(dir,
                "case \"$8\" in\n"
                "  hold) : > '" +
                    held +
                    "'; i=0\n"
                    "    while [ ! -e '" +
                    release +
                    "' ]; do i=$((i+1)); [ $i -gt 1000 ] && exit 1; sleep 0.01; done;;\n"
                    "  probe) for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > '" +
                    listing +
                    "';;\n"
                    "esac\n"
                    "exec '" LUMARINE_FLITE "' \"$@\"");
  // Taken before the first word starts, so pipes this process was launched with are not mistaken
  // for that word's.
  const std::set<std::string> before = pipesOfThisProcess();
  // Cleared only when speak returns, and read only after the join.
  std::string holdError = "not run";
  std::thread holder([&] {
    try {
      assets::speak(flite, "hold");
      holdError.clear();
    } catch (const std::exception& e) {
      holdError = e.what();
    }
  });
  ASSERT_TRUE(waitFor(held));
  std::set<std::string> holders;  // the pipe the first word is read through
  for (const std::string& p : pipesOfThisProcess())
    if (!before.count(p)) holders.insert(p);
  EXPECT_NO_THROW(assets::speak(flite, "probe"));
  // Only the file's existence matters. It comes after the probe has finished, so the first word's
  // pipe was open throughout.
  std::ofstream(release).put('\n');
  holder.join();
  EXPECT_EQ(holdError, "");
  // With no pipe found, the comparison below would pass without checking anything; the line count
  // guards against an empty listing likewise.
  ASSERT_FALSE(holders.empty());
  std::ifstream in(listing);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines)
    EXPECT_FALSE(holders.count(line)) << "the second flite holds the first one's " << line;
  EXPECT_GT(lines, 2);
  fs::remove_all(dir);
}

TEST(Speech, ABrokenSynthesiserFailsTheWordInsteadOfCuttingItShort) {
  // No exec here, so the shell outlives flite and can add a failing exit status or a pipe. A
  // pipeline returns its last command's status, so the cases ending in head exit with 0 and only
  // their bytes show the fault.
  const std::string real = std::string("'") + LUMARINE_FLITE + "' \"$@\"";
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"exits with an error", real + "\nexit 3"},
      {"is killed", "kill -9 $$"},
      {"writes no WAV", "printf 'these bytes are not a sound file, not even close to one'"},
      {"stops inside a sample", real + " | head -c -1"},
      {"writes a WAV of silence", real + " | head -c 44; head -c 20000 /dev/zero"},
      {"cannot be run", ""},
  };
  for (const Case& c : cases) {
    const fs::path dir = scratch("speech-broken");
    std::string flite = fakeFlite(dir, c.body);
    // An empty body marks the case whose path names no file.
    if (c.body.empty()) flite = (dir / "no-such-flite").string();
    EXPECT_THROW(assets::speak(flite, "Lipstick"), std::runtime_error) << c.what;
    fs::remove_all(dir);
  }
}

}  // namespace
