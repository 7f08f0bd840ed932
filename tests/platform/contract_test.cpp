// The shell's printed contract, from outside: the probe game run as a process with scripts in and
// lines out, bad command lines and bad scripts with exit code 2, the pipe protocol, shots, the
// monkey and recording.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "png_check.h"
#include "probe/probe_assets.h"
#include "process.h"
#include "temp_dir.h"

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

// The tests of this suite share one folder of assets, written once, but each call of run() or
// script() starts a new process, so no game state passes from one test to the next.
class ProbeContract : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new TempDir();
    ASSERT_TRUE(probe::writeAssets(assets_->path()));
  }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }

  static ProcessResult run(std::vector<std::string> args, const std::string& input = "") {
    // The arguments are taken by value, so the program's path can be put in front here and callers
    // list only the options.
    args.insert(args.begin(), PROBE_GAME);
    ProcessOptions o;
    o.input = input;
    return runProcess(args, o);
  }
  // A headless run of `script` on standard input.
  static ProcessResult script(const std::string& text, std::vector<std::string> more = {}) {
    // "-" makes the game read its script from standard input, which is where run() sends the text.
    // Extra options follow the fixed ones.
    std::vector<std::string> args = {"--headless", "--assets", assets_->path(), "--script", "-"};
    args.insert(args.end(), more.begin(), more.end());
    return run(args, text);
  }

  static TempDir* assets_;
};
TempDir* ProbeContract::assets_ = nullptr;

TEST_F(ProbeContract, HelpAndVersion) {
  const ProcessResult help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.outLines().front(), "usage: game [options]");
  EXPECT_NE(help.out.find("--monkey SECONDS"), std::string::npos);
  const ProcessResult version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The whole output is compared, so --version may print nothing besides this line.
  EXPECT_EQ(version.out, "game probe\n");
}

TEST_F(ProbeContract, APlayedScriptPrintsEveryKindOfLine) {
  // The tap lands on the button and opens the second screen, and the wait gives it time to appear.
  // The last two commands use finger 2 to show that the ID reaches the game. At the default
  // 1024x768 grid points and scene points coincide, so 100 100 is reported unchanged.
  const ProcessResult r = script(
      "# the probe's button opens its second screen\n"
      "tap 256 192\n"
      "wait 0.5\n"
      "background\n"
      "foreground\n"
      "echo marker one\n"
      "down 100 100 2\n"
      "up 100 100 2\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The full list is compared, so an extra, missing or reordered line fails. The ad, volume and
  // "music stop" lines stand between the touch's beginning and its end, so they must come out
  // before the "up" command is carried out. "tap", "wait" and the comment line print nothing of
  // their own.
  EXPECT_EQ(r.outLines(),
            (Lines{"music play tune.mp3 loop", "log size 1024x768", "missing absent.png", "scene probe",
                   "sfx click.mp3", "log tapped", "ad banner admob 3", "log size 1024x768", "scene second",
                   "music pause", "music resume", "echo marker one", "log touch began 2 100 100",
                   "ad fullscreen chartboost", "volume music 0", "volume sfx 0", "music stop",
                   "log touch ended 2 100 100"}));
}

TEST_F(ProbeContract, DumpIsOneLineOfJson) {
  const ProcessResult r = script("dump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string dump = r.outLines().back();
  // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
  EXPECT_EQ(dump.rfind("dump {\"type\":\"Scene\",", 0), 0u) << dump;
  EXPECT_EQ(dump.back(), '}');
  EXPECT_NE(dump.find("\"type\":\"MenuItem\",\"image\":\"button.png\""), std::string::npos) << dump;
}

TEST_F(ProbeContract, MemoryIsOneLineOfTheProcessesResidentMemoryAndItsPictures) {
  const ProcessResult r = script("memory\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string line = r.outLines().back();
  long long rss = 0, peak = 0, textures = 0, bytes = 0;
  // sscanf returns how many values it converted. It gets to 4 only if the labels before them match
  // in this order, so a renamed or moved field fails here.
  ASSERT_EQ(std::sscanf(line.c_str(), "memory rss_kb %lld peak_kb %lld textures %lld texture_bytes %lld",
                        &rss, &peak, &textures, &bytes),
            4)
      << line;
  EXPECT_GT(rss, 0);
  EXPECT_GE(peak, rss);
  // The probe's face and button; its missing picture is a placeholder and not counted.
  EXPECT_EQ(textures, 2);
  // A decoded picture counts as width times height times 4 bytes, whatever the size of its file.
  EXPECT_EQ(bytes, (probe::kFaceSize * probe::kFaceSize + probe::kButtonWidth * probe::kButtonHeight) * 4);
}

TEST_F(ProbeContract, AScriptFileAndStandardInputGiveTheSameRun) {
  TempDir dir;
  const std::string text = "tap 256 192\nwait 0.2\ndump\n";
  // The unnamed stream is destroyed at the end of the statement, so the file is complete and
  // closed before the game is started.
  std::ofstream(dir.file("s.txt")) << text;
  const ProcessResult fromFile =
      run({"--headless", "--assets", assets_->path(), "--script", dir.file("s.txt")});
  const ProcessResult fromPipe = script(text);
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  // Both ways of reading must agree to the byte, including the dump, which would show a difference
  // in the state of the screen.
  EXPECT_EQ(fromFile.out, fromPipe.out);
}

TEST_F(ProbeContract, OutputIsFlushedAfterEveryCommand) {
  // A driver on the other end of a pipe sees each answer before it sends the next command.
  Child game({PROBE_GAME, "--headless", "--assets", assets_->path(), "--script", "-"});
  ASSERT_TRUE(game.started());
  // Lines before the wanted one are read and dropped, so the next call goes on from there. The
  // result is false once readLine gives no line. Input stays open meanwhile, so output held back
  // in a buffer would not arrive and the wait would fail.
  auto until = [&](const std::string& wanted) {
    while (auto line = game.readLine(30))
      if (*line == wanted) return true;
    return false;
  };
  EXPECT_TRUE(until("scene probe"));
  game.write("echo ready\n");
  EXPECT_TRUE(until("echo ready"));
  game.write("tap 256 192\n");
  EXPECT_TRUE(until("scene second"));
  game.write("dump\n");
  // This takes the very next line without skipping any, so nothing may be printed between "scene
  // second" and the dump.
  const auto dump = game.readLine(30);
  ASSERT_TRUE(dump);
  EXPECT_NE(dump->find("\"type\":\"second\""), std::string::npos);
  // The end of the input ends the script. The process must then finish by itself with 0, without a
  // "quit".
  game.closeInput();
  EXPECT_EQ(game.wait(30), 0) << game.errors();
}

TEST_F(ProbeContract, GridPointsFollowTheVisibleSize) {
  // 640x480 has the grid's 4:3 shape, so both axes scale by 640 / 1024 = 0.625: 512 384 becomes
  // 320 240, and 1024 0 becomes 640 0. Without an ID the finger is 0.
  const ProcessResult r = script("down 512 384\nup 1024 0\n", {"--size", "640x480"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Lines lines = r.outLines();
  // The launch prints its own lines first, so just the last two are compared.
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
            (Lines{"log touch began 0 320 240", "log touch ended 0 640 0"}));
  EXPECT_EQ(lines[1], "log size 640x480");
}

TEST_F(ProbeContract, ShotsAreWrittenAtTheVisibleSize) {
  TempDir shots;
  // Nothing here creates this folder or its parent, so the run has to make both levels.
  const std::string folder = shots.file("nested/folder");
  // 800x450 is not 4:3, which tells a picture of the visible size from one of the grid's size.
  const ProcessResult r =
      script("shot one\ntap 256 192\nwait 0.1\nshot two\n", {"--size", "800x450", "--shots", folder});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* name : {"/one.png", "/two.png"}) {
    const PngFacts png = inspectPng(folder + name);
    ASSERT_TRUE(png.read) << name;
    EXPECT_EQ(png.width, 800);
    EXPECT_EQ(png.height, 450);
    // Two colours at least rule out a picture that is blank.
    EXPECT_GE(png.colours, 2) << name;
  }
}

// The scratch paths differ in each run, so the table uses placeholders that the test fills in. An
// argument is changed only if the sign is its first character: "%/file" becomes the scratch path
// followed by "/file". In the error it may stand anywhere, but just the first one is replaced.
struct BadRun {
  const char* what;
  std::vector<std::string> args;  // "@" stands for the probe's asset folder, "%" for a scratch folder
  const char* error;              // a part of the one line on standard error
};

// ctest names and failure messages show what the case is, not its bytes.
void PrintTo(const BadRun& c, std::ostream* os) {
  *os << c.what;
}

class ProbeRefuses : public ::testing::TestWithParam<BadRun> {};

TEST_P(ProbeRefuses, WithExitCodeTwoAndOneLine) {
  TempDir scratch, assets;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  // These are the things the cases point at: "file" stands where a folder is expected, and "s.txt"
  // is a valid script, so a case that names it is refused for some other reason.
  std::ofstream(scratch.file("file")) << "x";
  std::ofstream(scratch.file("s.txt")) << "wait 0\n";
  // The link points to itself, so following it never ends and the system reports too many levels
  // of links.
  std::filesystem::create_symlink(scratch.file("loop"), scratch.file("loop"));
  std::vector<std::string> args = {PROBE_GAME};
  // Each argument is copied because the placeholder is replaced in place. front() needs at least
  // one character, so an empty argument must not be added to the table.
  for (std::string a : GetParam().args) {
    if (a.front() == '@') a = assets.path() + a.substr(1);
    if (a.front() == '%') a = scratch.path() + a.substr(1);
    args.push_back(a);
  }
  const ProcessResult r = runProcess(args);
  EXPECT_EQ(r.exitCode, 2) << GetParam().what;
  ASSERT_EQ(r.errLines().size(), 1u) << r.err;
  EXPECT_EQ(r.err.rfind("game: ", 0), 0u) << r.err;
  std::string error = GetParam().error;
  if (const std::size_t at = error.find('%'); at != std::string::npos) error.replace(at, 1, scratch.path());
  EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
  // Even the launch lines are missing, which shows that the refusal comes before the game starts.
  EXPECT_EQ(r.out, "");
  // The script is read back after each case. It matters where --record names the script or the
  // preamble: opening that file for writing would already have emptied it, even if the run was
  // then refused.
  std::ifstream script(scratch.file("s.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(script), {}), "wait 0\n")
      << "an input was overwritten";
}

// The cases about folders and records also carry "--monkey 1" or a script, because a headless run
// without either is refused with "--headless needs" instead. "%/./s.txt" and "%/s.txt" are
// different strings for the same file, so comparing the two paths as text would not be enough to
// pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeRefuses,
    ::testing::Values(
        BadRun{"unknown option", {"--frobnicate"}, "unknown option"},
        BadRun{"bad size", {"--size", "big"}, "WIDTHxHEIGHT"},
        BadRun{"missing value", {"--script"}, "needs FILE"},
        BadRun{"nothing to do headless", {"--headless", "--assets", "@"}, "--headless needs"},
        BadRun{"no such script",
               {"--headless", "--assets", "@", "--script", "%/none.txt"},
               "cannot read script"},
        BadRun{"script is a folder", {"--headless", "--assets", "@", "--script", "%"}, "it is a folder"},
        BadRun{
            "no such asset folder", {"--headless", "--assets", "%/none", "--monkey", "1"}, "is not a folder"},
        BadRun{"asset folder is a file",
               {"--headless", "--assets", "%/file", "--monkey", "1"},
               "is not a folder"},
        BadRun{"record cannot be written",
               {"--headless", "--assets", "@", "--monkey", "1", "--record", "%/no/r.txt"},
               "cannot write"},
        BadRun{"record is the script",
               {"--headless", "--assets", "@", "--script", "%/s.txt", "--record", "%/s.txt"},
               "is the script"},
        BadRun{"record is the script by another path",
               {"--headless", "--assets", "@", "--script", "%/s.txt", "--record", "%/./s.txt"},
               "is the script"},
        BadRun{
            "record is the preamble",
            {"--headless", "--assets", "@", "--monkey", "1", "--preamble", "%/s.txt", "--record", "%/s.txt"},
            "is the preamble"},
        BadRun{"asset folder is a loop of links",
               {"--headless", "--assets", "%/loop", "--monkey", "1"},
               "cannot read asset folder '%/loop': Too many levels of symbolic links"},
        BadRun{"shots folder is a file",
               {"--headless", "--assets", "@", "--monkey", "1", "--shots", "%/file"},
               "cannot use shots folder '%/file': it, or a folder on its way, is a file"},
        BadRun{"shots under a file",
               {"--headless", "--assets", "@", "--monkey", "1", "--shots", "%/file/sub"},
               "cannot use shots folder"}));

TEST(ProbeRefusesAssets, AnUnreadableFolderWithExitCodeTwoAndOneLine) {
  // Permission bits do not stop root, so the refusal could not be provoked.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  TempDir scratch;
  std::filesystem::create_directory(scratch.file("locked"));
  // The assets are written before the folder is locked; afterwards this process could not write
  // them either.
  ASSERT_TRUE(probe::writeAssets(scratch.file("locked")));
  std::filesystem::permissions(scratch.file("locked"), std::filesystem::perms::none);
  const ProcessResult r =
      runProcess({PROBE_GAME, "--headless", "--assets", scratch.file("locked"), "--monkey", "1"});
  // The permissions come back before the checks, so the folder can be opened and removed again
  // whatever they find.
  std::filesystem::permissions(scratch.file("locked"), std::filesystem::perms::owner_all);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.errLines(),
            Lines{"game: cannot read asset folder '" + scratch.file("locked") + "': Permission denied"});
  EXPECT_EQ(r.out, "");
}

TEST(ProbeRefusesShots, AFolderThatCannotBeWrittenBeforeTheFirstCommand) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into every folder";
  TempDir scratch, assets;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  std::filesystem::create_directory(scratch.file("locked"));
  // Reading and entering stay allowed and only writing is taken away, so a check that the folder
  // exists and can be listed would not notice anything.
  std::filesystem::permissions(scratch.file("locked"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ProcessOptions o;
  // The echo shows when the refusal happens: had even one command run, its line would be on
  // standard output, which must be empty.
  o.input = "echo before\nshot one\n";
  const ProcessResult r = runProcess({PROBE_GAME, "--headless", "--assets", assets.path(), "--script", "-",
                                      "--shots", scratch.file("locked")},
                                     o);
  std::filesystem::permissions(scratch.file("locked"), std::filesystem::perms::owner_all);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.errLines(), Lines{"game: cannot write into shots folder '" + scratch.file("locked") +
                                "': Permission denied"});
  EXPECT_EQ(r.out, "");
}

// Commands from standard input are carried out as they arrive, so the output up to the malformed
// line stays. lastOut is compared with the end of that output, since the launch lines precede it.
struct BadScript {
  const char* script;
  const char* error;  // the whole line on standard error
  Lines lastOut;      // what was printed last before the stop
};

void PrintTo(const BadScript& c, std::ostream* os) {
  // Line breaks are written as \n, which keeps a script of several lines on one line of the test's
  // output.
  for (const char* p = c.script; *p; ++p) *os << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
}

class ProbeStopsScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(ProbeStopsScript, AtTheMalformedLine) {
  TempDir assets;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  ProcessOptions o;
  o.input = GetParam().script;
  const ProcessResult r =
      runProcess({PROBE_GAME, "--headless", "--assets", assets.path(), "--script", "-"}, o);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.errLines(), Lines{GetParam().error});
  const Lines out = r.outLines();
  // This guards the line below: with fewer lines than lastOut holds, out.end() minus that size
  // would lie before the beginning.
  ASSERT_GE(out.size(), GetParam().lastOut.size());
  EXPECT_EQ(Lines(out.end() - static_cast<long>(GetParam().lastOut.size()), out.end()), GetParam().lastOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeStopsScript,
    ::testing::Values(
        BadScript{"echo a\nhop 1 2\necho b\n", "script:2: unknown command 'hop'", {"echo a"}},
        BadScript{
            "\n\n# note\ntap 1\n", "script:4: wrong number of arguments (usage: tap X Y)", {"scene probe"}},
        BadScript{"echo a\nwait -2\n",
                  "script:2: seconds must be a number from 0 to 10000000 (usage: wait SECONDS)",
                  {"echo a"}},
        BadScript{
            "shot ../../etc/x\n",
            "script:1: the name may only hold letters, digits, '-', '_' and '.' and may not start with '.' "
            "(usage: shot NAME)",
            {"scene probe"}},
        BadScript{
            "echo a\ndown 1 2 -3\n",
            "script:2: the finger ID must be a whole number from 0 to 2147483647 (usage: down X Y [ID])",
            {"echo a"}}));

// A script file is checked whole before the game starts: a bad line anywhere stops the run with
// nothing printed but the error.
struct BadFile {
  const char* what;
  // A std::string rather than a C string, because one case contains a NUL byte. An '@' in the
  // expected error stands for the script's path.
  std::string script;
  const char* error;  // the whole line on standard error
};

void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.what;
}

class ProbeChecksScriptFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(ProbeChecksScriptFile, BeforeAnyOutput) {
  TempDir assets, scratch;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  // Binary mode writes the bytes as they are, which the cases with odd bytes and exact lengths
  // depend on.
  std::ofstream(scratch.file("s.txt"), std::ios::binary) << GetParam().script;
  const ProcessResult r =
      runProcess({PROBE_GAME, "--headless", "--assets", assets.path(), "--script", scratch.file("s.txt")});
  EXPECT_EQ(r.exitCode, 2) << GetParam().what;
  std::string error = GetParam().error;
  if (const std::size_t at = error.find('@'); at != std::string::npos)
    error.replace(at, 1, scratch.file("s.txt"));
  EXPECT_EQ(r.errLines(), Lines{error}) << GetParam().what;
  EXPECT_EQ(r.out, "") << GetParam().what;
}

// Input that never ends or cannot be read: refused with exit 2, before play where it can be.
TEST(ProbeBoundsInput, EndlessOrUnreadableInputIsRefused) {
  TempDir assets, scratch;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  // The first line is valid, so the error has to carry both the prefix "preamble" and the right
  // line number, 2.
  std::ofstream(scratch.file("pre.txt")) << "wait 1\nhop\n";
  // /dev/zero never reaches an end, so reading has to stop at the limit by itself. The line on
  // standard input is 1 << 20 = 1048576 characters with no line break, so it must be refused for
  // its length without waiting for its end.
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    const char* error;
  } cases[] = {
      {"an endless file",
       {"--script", "/dev/zero"},
       "",
       "game: cannot read script '/dev/zero': longer than 64 MB"},
      {"an endless line on standard input",
       {"--script", "-"},
       std::string(1 << 20, 'x'),
       "script:1: the line is longer than 4096 bytes"},
      {"a bad preamble line",
       {"--monkey", "5", "--preamble", scratch.file("pre.txt")},
       "",
       "preamble:2: unknown command 'hop'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {PROBE_GAME, "--headless", "--assets", assets.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProcessOptions o;
    o.input = c.input;
    const ProcessResult r = runProcess(args, o);
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_EQ(r.errLines(), Lines{c.error}) << c.what;
    // Standard input runs as it comes, after the launch; files are refused before it.
    if (c.input.empty()) EXPECT_EQ(r.out, "") << c.what;
  }
}

// The length of 18 carries the string past its NUL: 7 bytes of "echo a" and its newline, 3 of
// \xef\xbb\xbf, the NUL, and 7 of "tap 1 2", leaving out the last newline. The oversized file is
// (64 << 20) + 1 bytes, one above the limit, and its size must be reported although its single
// line is too long as well. The bad line after "quit" would never be played, yet the check reads
// on to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeChecksScriptFile,
    ::testing::Values(BadFile{"unknown command", "echo a\ntap 1 2\nhop 1 2\necho b\n",
                              "script:3: unknown command 'hop'"},
                      BadFile{"bad bytes", std::string("echo a\n\xef\xbb\xbf\x00tap 1 2\n", 18),
                              "script:2: unknown command '\\xef\\xbb\\xbf\\x00tap'"},
                      BadFile{"a bad last line without a newline", "echo a\nwait 1\nwait",
                              "script:3: wrong number of arguments (usage: wait SECONDS)"},
                      BadFile{"a line past the limit", "echo a\necho " + std::string(5000, 'x') + "\n",
                              "script:2: the line is longer than 4096 bytes"},
                      BadFile{"a file past the limit", std::string((64 << 20) + 1, '#'),
                              "game: cannot read script '@': longer than 64 MB"},
                      BadFile{"a bad line after quit", "quit\nshot ../x\n",
                              "script:2: the name may only hold letters, digits, '-', '_' and '.' and may "
                              "not start with '.' (usage: shot NAME)"}),
    [](const auto& named) {
      // gtest does not accept spaces in a test name, so they become underscores: "unknown command"
      // gives "unknown_command". Other punctuation is not replaced, so descriptions in this table
      // must keep to letters, digits and spaces, and must differ from each other.
      std::string name = named.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// ".png" is added only to a name that does not end in it: "b" becomes "b.png", while "a.png" and
// "c.png.png" stay as given. The two checks at the end rule out a second file with the extension
// doubled.
TEST_F(ProbeContract, AShotNamedWithItsExtensionKeepsIt) {
  TempDir shots;
  const ProcessResult r = script("shot a.png\nshot b\nshot c.png.png\n", {"--shots", shots.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* name : {"a.png", "b.png", "c.png.png"})
    EXPECT_TRUE(inspectPng(shots.file(name)).read) << name;
  EXPECT_FALSE(std::filesystem::exists(shots.file("a.png.png")));
  EXPECT_FALSE(std::filesystem::exists(shots.file("c.png.png.png")));
}

TEST_F(ProbeContract, TheMonkeyIsReproducibleFromItsSeed) {
  auto monkey = [&](const char* seed) {
    return run({"--headless", "--assets", assets_->path(), "--monkey", "12", "--seed", seed});
  };
  // Two runs with seed 5 must print the same bytes, and seed 6 must differ, or a monkey that
  // ignored its seed would pass. The summary naming the seed is looked for on standard error,
  // apart from the output being compared.
  const ProcessResult a = monkey("5"), b = monkey("5"), c = monkey("6");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
  // It found its way to the second screen and used several fingers.
  EXPECT_NE(a.out.find("scene second"), std::string::npos);
  EXPECT_NE(a.out.find("log touch began 2 "), std::string::npos);
  EXPECT_NE(a.err.find("monkey: seed 5,"), std::string::npos) << a.err;
  EXPECT_NE(a.err.find("screens: probe second"), std::string::npos) << a.err;
}

// A record that cannot be written fails the run, however far it got: a full disk is not a success.
TEST_F(ProbeContract, ARecordThatCannotBeWrittenFailsTheRun) {
  // /dev/full can be opened, but writes to it fail as on a full disk. The fault therefore shows up
  // only after the start, and the exit code is 1, not the 2 given for a record that cannot be
  // opened. Both kinds of run are tried.
  for (const char* mode : {"--script", "--monkey"}) {
    std::vector<std::string> args = {"--headless", "--assets", assets_->path(), "--record", "/dev/full"};
    if (std::string(mode) == "--script")
      args.insert(args.end(), {"--script", "-"});
    else
      args.insert(args.end(), {"--monkey", "2", "--seed", "3"});
    const ProcessResult r = run(args, "tap 100 100\nwait 0.5\n");
    EXPECT_EQ(r.exitCode, 1) << mode << ": " << r.err;
    const Lines err = r.errLines();
    ASSERT_FALSE(err.empty()) << mode;
    // The message is expected last, since other lines, such as the monkey's summary, may come
    // before it on standard error.
    EXPECT_EQ(err.back(), "game: cannot write '/dev/full': No space left on device") << mode;
  }
}

TEST_F(ProbeContract, ARecordedMonkeyRunReplaysToTheSameOutput) {
  TempDir dir;
  const std::string record = dir.file("monkey.txt");
  // 1280x720 does not have the grid's shape, so the touches have to survive the way from scene to
  // grid and back. The replay must be given the same size, because a script's points are placed
  // according to it.
  const ProcessResult live = run({"--headless", "--assets", assets_->path(), "--size", "1280x720", "--monkey",
                                  "6", "--seed", "9", "--record", record});
  ASSERT_EQ(live.exitCode, 0) << live.err;
  const ProcessResult replay =
      run({"--headless", "--assets", assets_->path(), "--size", "1280x720", "--script", record});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  // Two nearly empty outputs would also be equal, so the run must have printed enough for the
  // comparison to mean something.
  EXPECT_GT(live.outLines().size(), 20u);
  EXPECT_EQ(live.out, replay.out);
}

// A missing display ends with exit code 1: the command line itself is valid, unlike the refusals
// that end with 2.
struct DisplayCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> env;  // on top of an environment with no display
  std::vector<std::string> args;                         // after the asset folder
  int exitCode;
  bool saysNoDisplay;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
  *os << c.what;
}

class ProbeWithoutDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ProbeWithoutDisplay, SaysSoInOneLineUnlessADriverIsNamed) {
  TempDir assets, scratch;
  ASSERT_TRUE(probe::writeAssets(assets.path()));
  ProcessOptions o;
  o.input = "quit\n";
  // The variables are taken out of the environment so that the result does not depend on whether
  // the tests are run on a desktop. A case then sets just what it needs.
  o.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  o.env = GetParam().env;
  // SDL's dummy audio driver needs no sound device, so a machine without one gives the same
  // result.
  o.env.emplace_back("SDL_AUDIODRIVER", "dummy");
  std::vector<std::string> args = {PROBE_GAME, "--assets", assets.path()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  // The script is a single "quit", so the headless case ends at once, and --record names a file
  // whose absence can be checked after a refusal.
  args.insert(args.end(), {"--script", "-", "--record", scratch.file("record.txt")});
  const ProcessResult r = runProcess(args, o);
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
  const bool said = r.err.find("no display here") != std::string::npos;
  EXPECT_EQ(said, GetParam().saysNoDisplay) << r.err;
  if (GetParam().saysNoDisplay) {
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
    EXPECT_NE(r.err.find("xvfb-run -a"), std::string::npos);
    EXPECT_EQ(r.out, "");
    // Refused before anything was opened: no empty recording left behind.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("record.txt")));
  }
}

// A DISPLAY that is set but empty counts as no display. With a driver named, the shell must not
// claim that the display is missing, so that case fails with the same exit code but without the
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeWithoutDisplay,
    ::testing::Values(DisplayCase{"a window", {}, {}, 1, true},
                      DisplayCase{"an empty DISPLAY", {{"DISPLAY", ""}}, {}, 1, true},
                      DisplayCase{"headless needs none", {}, {"--headless"}, 0, false},
                      // SDL answers a driver it does not know itself, and the window fails.
                      DisplayCase{"a driver named", {{"SDL_VIDEODRIVER", "nosuchdriver"}}, {}, 1, false}));

}  // namespace
}  // namespace platform::testing
