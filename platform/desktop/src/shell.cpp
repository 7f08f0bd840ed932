// main() of the desktop build: checks what it was asked, builds the run and plays it.
#include "platform/desktop/shell.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/assets.h"
#include "engine/headless/plain_files.h"
#include "engine/scene.h"
#include "engine/sdl/image_prefetch.h"
#include "engine/sdl/sdl_audio.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/monkey.h"
#include "platform/desktop/monkey_run.h"
#include "platform/desktop/process_exit.h"
#include "platform/desktop/process_settings.h"
#include "platform/desktop/quiet_alsa.h"
#include "platform/desktop/script_driver.h"
#include "platform/desktop/script_runner.h"
#include "platform/desktop/script_writer.h"
#include "platform/live_loop.h"
#include "platform/picture_scale.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The title the window has until the app names its view.
constexpr const char* kDefaultTitle = "My Game";

struct Failure {
  int code;
  std::string message;
  bool named = true;  // printed after the program's name; a script's own "script:LINE:" stands alone
};

// Without a display SDL falls back to its offscreen driver, and a game meant for a window would run
// unseen for ever. A driver asked for by name is the user's choice and is left to SDL.
bool noDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
}

std::string defaultAssetDir(const ShellInfo& info) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return info.builtAssetDir;
}

// The pixels the window will draw into, as far as they are known before it opens (the session
// chooses its picture set from those it has): a fullscreen window covers the desktop.
engine::Size expectedPixels(const Options& o) {
  if (o.fullscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_DisplayMode mode{};
    const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (known) return engine::Size(static_cast<float>(mode.w), static_cast<float>(mode.h));
  }
  return engine::Size(static_cast<float>(o.width), static_cast<float>(o.height));
}

// Everything the run reads or writes, opened before anything starts.
struct Files {
  std::string assets;
  std::istringstream scriptFile;  // the whole file, read and checked before the game starts
  std::istream* script = nullptr;
  std::istringstream preamble;  // read and checked whole too
  std::FILE* record = nullptr;
  bool scratchRecord = false;  // the monkey's own recording, kept only when it finds a fault
  ~Files() { close(); }
  // False when the record's last bytes could not be written.
  bool close() {
    const bool ok = !record || std::fclose(record) == 0;
    record = nullptr;
    return ok;
  }
};

// The whole of a script or preamble file, up to ScriptRunner::kMaxFileBytes.
std::optional<Failure> readWhole(const std::string& path, const char* what, std::string& out) {
  const std::string cannot = std::string("cannot read ") + what + " '" + path + "': ";
  std::ifstream file(path, std::ios::binary);
  if (!file) return Failure{2, cannot + std::strerror(errno)};
  char chunk[1 << 16];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    out.append(chunk, static_cast<std::size_t>(file.gcount()));
    if (out.size() > ScriptRunner::kMaxFileBytes)
      return Failure{2, cannot + "longer than " + std::to_string(ScriptRunner::kMaxFileBytes >> 20) + " MB"};
  }
  if (file.bad()) return Failure{2, cannot + std::strerror(errno)};
  return std::nullopt;
}

std::optional<Failure> openFiles(const Options& o, const ShellInfo& info, Files& f) {
  std::error_code ec;
  f.assets = o.assetDir.empty() ? defaultAssetDir(info) : o.assetDir;
  if (f.assets.empty() || !fs::is_directory(f.assets, ec)) {
    // A name that cannot be followed (a loop of links, a folder without search rights) says why.
    const bool unreachable =
        ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    return Failure{2, o.assetDir.empty() ? "no asset folder at '" + f.assets + "'; give one with --assets DIR"
                      : unreachable      ? "cannot read asset folder '" + f.assets + "': " + ec.message()
                                         : "--assets '" + f.assets + "' is not a folder"};
  }
  // A folder that cannot be listed gives nothing but missing files: say so now, not file by file.
  fs::directory_iterator(f.assets, ec);
  if (ec) return Failure{2, "cannot read asset folder '" + f.assets + "': " + ec.message()};
  if (o.script == "-") {
    struct stat in {};
    if (::fstat(0, &in) == 0 && S_ISDIR(in.st_mode))
      return Failure{2, "cannot read script '-': standard input is a folder"};
    f.script = &std::cin;
  } else if (!o.script.empty()) {
    if (fs::is_directory(o.script, ec))
      return Failure{2, "cannot read script '" + o.script + "': it is a folder"};
    std::string text;
    if (auto failure = readWhole(o.script, "script", text)) return failure;
    f.scriptFile.str(std::move(text));
    const std::string bad = ScriptRunner::check(f.scriptFile);
    if (!bad.empty()) return Failure{2, bad, false};
    f.scriptFile.clear();
    f.scriptFile.seekg(0);
    f.script = &f.scriptFile;
  }
  if (!o.shotsDir.empty()) {
    std::error_code made;
    fs::create_directories(o.shotsDir, made);
    if (!fs::is_directory(o.shotsDir, ec)) {
      // The reason making it failed (a read-only disk, a file in the way), not the lookup's after it.
      std::string why = made ? made.message() : ec.message();
      if (made == std::errc::file_exists || made == std::errc::not_a_directory)
        why = "it, or a folder on its way, is a file";
      return Failure{2, "cannot use shots folder '" + o.shotsDir + "'" + (why.empty() ? "" : ": " + why)};
    }
    // Now rather than at the first shot, after the run has printed half its lines.
    if (::access(o.shotsDir.c_str(), W_OK | X_OK) != 0)
      return Failure{2, "cannot write into shots folder '" + o.shotsDir + "': " + std::strerror(errno)};
  }
  if (!o.preamble.empty()) {
    if (fs::is_directory(o.preamble, ec))
      return Failure{2, "cannot read preamble '" + o.preamble + "': it is a folder"};
    std::string text;
    if (auto failure = readWhole(o.preamble, "preamble", text)) return failure;
    f.preamble.str(std::move(text));
    // Checked whole before play, as a script is: a bad line must not show after minutes of it.
    if (std::string bad = ScriptRunner::check(f.preamble); !bad.empty())
      return Failure{2, "preamble" + bad.substr(bad.find(':')), false};
    f.preamble.clear();
    f.preamble.seekg(0);
  }
  if (!o.recordFile.empty()) {
    // Opening the record empties it: a record that is one of the inputs would destroy it unread.
    for (const auto& [input, what] :
         {std::pair{o.script, "the script"}, std::pair{o.preamble, "the preamble"}})
      if (!input.empty() && input != "-" && fs::equivalent(o.recordFile, input, ec))
        return Failure{2, "--record '" + o.recordFile + "' is " + what + ": it would be overwritten"};
    f.record = std::fopen(o.recordFile.c_str(), "w");
    if (!f.record) return Failure{2, "cannot write '" + o.recordFile + "': " + std::strerror(errno)};
  } else if (o.monkeySeconds) {
    // A monkey run always records, so that a fault it finds comes with the script that replays it.
    f.record = std::tmpfile();
    f.scratchRecord = f.record != nullptr;
  }
  return std::nullopt;
}

// After a monkey fault: where the recorded input is (copied out of the scratch file), and the command
// that replays it.
void tellReplay(const Options& o, const ShellInfo& info, Files& files) {
  std::string path = o.recordFile;
  if (files.scratchRecord) {
    path =
        (fs::path(o.shotsDir.empty() ? "." : o.shotsDir) / ("monkey-seed-" + std::to_string(o.seed) + ".txt"))
            .string();
    std::ofstream out(path, std::ios::binary);
    std::rewind(files.record);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, files.record)) > 0;)
      out.write(buf, static_cast<std::streamsize>(n));
    if (!out) {
      std::fprintf(stderr, "monkey: could not write the replay to '%s'\n", path.c_str());
      return;
    }
  }
  std::fprintf(stderr, "monkey: replay: %s --headless --size %dx%d --assets '%s' --script '%s'\n",
               info.program.c_str(), o.width, o.height, files.assets.c_str(), path.c_str());
}

// What a run builds and keeps to the end of the process (see endProcess: nothing of it is taken down
// when the run is over).
struct Live {
  engine::headless::PlainFiles files;  // the desktop reads its assets as plain files
  std::unique_ptr<engine::sdl::ImagePrefetch> prefetch;
  std::unique_ptr<Window> window;
  std::unique_ptr<Session> session;
  std::unique_ptr<ScriptWriter> writer;
  std::unique_ptr<WindowEvents> events;
};

int play(const Options& o, Files& files, const AppFactory& makeApp, const ShellInfo& info, Live& live) {
  std::unique_ptr<engine::Application> app = makeApp();
  std::unique_ptr<Window>& window = live.window;
  if (!o.headless) {
    // Opening the window and its GL context takes most of the start; the first screen's pictures are
    // decoded meanwhile, from the set the session will choose, and the same workers later decode the
    // pictures of the screens ahead. (Should the window's drawable turn out otherwise, the pictures
    // are decoded when first shown, as without a prefetch.)
    if (!info.launchImages.empty() || info.picturesAhead) {
      const engine::AssetFolder assets(files.assets, live.files);
      const int scale = pictureScaleFor(expectedPixels(o));
      std::vector<std::string> paths;
      for (const std::string& name : info.launchImages)
        if (auto file = assets.pictureFile(name, scale)) paths.push_back(file->path);
      live.prefetch = std::make_unique<engine::sdl::ImagePrefetch>(
          std::move(paths), engine::sdl::ImagePrefetch::defaultThreads());
    }
    Window::Settings s;
    s.title = kDefaultTitle;
    s.width = o.width;
    s.height = o.height;
    s.fullscreen = o.fullscreen;
    s.gl = app->glContextAttrs();
    s.ownGl = true;
    std::string error;
    window = Window::open(s, &error);
    if (!window) {
      std::fprintf(stderr, "game: %s; try --headless with --script FILE or --monkey SECONDS\n",
                   error.c_str());
      return 1;
    }
  }
  Session::Config config;
  config.assetDir = files.assets;
  config.files = &live.files;
  config.visible = engine::Size(static_cast<float>(o.width), static_cast<float>(o.height));
  config.speakers = !o.headless;
  config.prefetch = live.prefetch.get();
  if (live.prefetch) config.picturesAhead = info.picturesAhead;
  if (window) config.drawIn(*window);
  // The event lines are for scripts, monkeys and whoever asks: a child playing in a window has no
  // use for a terminal full of them.
  if (!files.script && !o.monkeySeconds && !o.verbose) config.out = nullptr;
  live.session = std::make_unique<Session>(config, std::move(app));
  Session& session = *live.session;
  std::unique_ptr<ScriptWriter>& writer = live.writer;
  if (files.record) {
    writer = std::make_unique<ScriptWriter>(files.record, session.grid());
    session.setWriter(writer.get());
  }
  if (!session.launch()) {
    session.flush();
    std::fprintf(stderr, "game: the game reported that it could not launch\n");
    return 1;
  }
  session.flush();
  std::unique_ptr<WindowEvents>& events = live.events;
  if (window) {
    const engine::GLView* view = session.director().view();
    window->setTitle(view ? view->name() : kDefaultTitle);
    window->show();
    events = std::make_unique<WindowEvents>(*window, config.visible);
    // The launch's screen is on show, and its music started, before any input or script command is
    // taken, without a step of game time: a script of one `quit` measures start-up to the first
    // presented frame.
    session.drawWithoutStepping();
    window->present();
    if (engine::sdl::SdlAudio* speakers = session.speakers()) speakers->finishOpening();
    session.flush();
  }

  ScriptDriver driver(session, o.shotsDir, window.get(), events.get());
  ScriptRunner runner(driver);
  int code = 0;
  if (files.script) {
    code = runner.run(*files.script, std::cerr);
    if (code == 0 && files.script == &std::cin && std::ferror(stdin)) {
      std::fprintf(stderr, "%s: cannot read script '-': %s\n", info.program.c_str(), std::strerror(errno));
      code = 2;
    }
  } else if (o.monkeySeconds) {
    Monkey monkey(o.seed, session.grid());
    MonkeyChecks checks(session.director(), info.checks);
    MonkeyRun run(
        monkey, runner, driver, [&session] { return session.director().sceneOnScreen(); }, &checks);
    if (!window) {
      // A window draws every frame; headless, every fourth gesture's frame goes through the
      // software renderer, so that drawing is checked as well (parked nodes, cut quads).
      run.drawEvery(4, [&session] {
        std::string error;
        return session.drawOffscreen(&error) ? std::string() : error.empty() ? "no frame" : error;
      });
    }
    code = run.run(*o.monkeySeconds, std::cerr, o.preamble.empty() ? nullptr : &files.preamble);
    std::string screens, states;
    for (const std::string& s : session.scenesSeen()) screens += " " + s;
    for (const auto& [state, times] : checks.reached()) states += " " + state + "*" + std::to_string(times);
    std::fprintf(
        stderr,
        "monkey: seed %u, %lld gestures, %lld events, %.1f s of game time, a finger held across %lld "
        "scene changes, screens:%s, states:%s\n",
        o.seed, run.gestures(), run.events(), runner.framesRun() / 60.0, run.heldAcrossScenes(),
        screens.c_str(), states.empty() ? " none named" : states.c_str());
  } else {
    LiveLoop(session, *window, *events).run();
  }
  if (writer) writer->finish();
  session.flush();
  if (writer && writer->writeError() && !files.scratchRecord) {
    std::fprintf(stderr, "%s: cannot write '%s': %s\n", info.program.c_str(), o.recordFile.c_str(),
                 std::strerror(writer->writeError()));
    return 1;
  }
  if (o.monkeySeconds && code == 1 && files.record) tellReplay(o, info, files);
  return code;
}

}  // namespace

int runShell(const std::vector<std::string>& args, const AppFactory& makeApp, const ShellInfo& info) {
  const CommandLine::Result parsed = CommandLine::parse(args);
  switch (parsed.action) {
    case CommandLine::Action::Help:
      std::fputs(CommandLine::help(info.program).c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("%s %s\n", info.program.c_str(), info.version.c_str());
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s: %s\n", info.program.c_str(), parsed.error.c_str());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  // Before any file is opened or made, so that nothing is left behind.
  if (!parsed.options.headless && noDisplay()) {
    std::fprintf(stderr,
                 "%s: no display here (DISPLAY and WAYLAND_DISPLAY are not set); play without one with "
                 "--headless and --script FILE or --monkey SECONDS, or put 'xvfb-run -a' before the command "
                 "for a virtual display\n",
                 info.program.c_str());
    return 1;
  }
  // Before any window, driver or thread exists (see process_settings.h for what and why).
  applyProcessSettings();
  if (!parsed.options.headless) quietAlsa();
  Files files;
  if (auto failure = openFiles(parsed.options, info, files)) {
    if (failure->named)
      std::fprintf(stderr, "%s: %s\n", info.program.c_str(), failure->message.c_str());
    else
      std::fprintf(stderr, "%s\n", failure->message.c_str());
    return failure->code;
  }
  int code = 1;
  Live live;
  try {
    code = play(parsed.options, files, makeApp, info, live);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: the game stopped on an error: %s\n", info.program.c_str(), e.what());
    code = 1;
  }
  // The recording is the one file still open; every shot and replay is written and closed.
  const bool scratch = files.scratchRecord;
  if (!files.close() && !scratch && code != 1) {
    std::fprintf(stderr, "%s: cannot write '%s': %s\n", info.program.c_str(),
                 parsed.options.recordFile.c_str(), std::strerror(errno));
    code = 1;
  }
  endProcess(code);
}

}  // namespace platform
