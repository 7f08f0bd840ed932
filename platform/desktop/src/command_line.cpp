// Parsing the command line against the option table.
#include "platform/desktop/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/visible_size.h"

namespace platform {

namespace {

using Setter = std::function<std::optional<std::string>(Options&, const std::string&)>;

// One row of the option table, read by parse() and printed by help(). A null `value` makes parse()
// refuse "--name=x" and hand the setter an empty string. `set` returns the error message, or
// nothing when the value was taken; it is empty for --help and --version, which parse() must
// answer before it reaches the call, since calling an empty std::function throws.
struct OptionSpec {
  const char* name;
  const char* value;  // null: a flag without a value
  const char* help;
  Setter set;
};

// Accepts digits only, from first character to last. from_chars stops at the first character it
// cannot use, so "12x" is caught by the end check, and a number too large for T by `ec`. `out` may
// already hold the 12 of "12x" when this returns false, so a caller must not use it then.
template <class T>
bool wholeNumber(std::string_view s, T& out) {
  if (s.empty() || s.front() == '+' || s.front() == '-') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Both sides are stored or neither: a text that parseVisibleSize refuses leaves the options as
// they were.
std::optional<std::string> setSize(Options& o, const std::string& v) {
  const auto size = parseVisibleSize(v);
  if (!size)
    return "--size wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxVisibleSide) + " each), got '" +
           v + "'";
  o.width = static_cast<int>(size->width);
  o.height = static_cast<int>(size->height);
  return std::nullopt;
}

std::optional<std::string> setMonkey(Options& o, const std::string& v) {
  char* end = nullptr;
  const double s = std::strtod(v.c_str(), &end);
  // The same ceiling as a script's wait: about four months of game time, counted in frames safely.
  constexpr double kMaxSeconds = 1e7;
  // The empty text needs its own test, because strtod then leaves `end` on the terminator as if
  // all had been read. "5s" fails on the leftover "s", and "nan" only on isfinite, since both
  // comparisons are false for it.
  if (v.empty() || *end != '\0' || !std::isfinite(s) || s <= 0 || s > kMaxSeconds)
    return "--monkey wants a number of seconds above 0 and up to 10000000, got '" + v + "'";
  o.monkeySeconds = s;
  return std::nullopt;
}

// The upper limit comes from the type of Options::seed, through from_chars, so the range in the
// message has to be kept in step with that type by hand.
std::optional<std::string> setSeed(Options& o, const std::string& v) {
  if (!wholeNumber(v, o.seed)) return "--seed wants a whole number from 0 to 4294967295, got '" + v + "'";
  return std::nullopt;
}

// Shared by the options that store plain text; the member pointer says which field. An empty value
// is refused because parse() reads an empty `script` or `preamble` as an option that was not
// given, so "--script=" would otherwise go unnoticed.
std::optional<std::string> setText(std::string Options::*field, const char* option, const std::string& v,
                                   Options& o) {
  if (v.empty()) return std::string(option) + " wants a non-empty value";
  o.*field = v;
  return std::nullopt;
}

// Makes the setter of an option without a value: it ignores its second argument and can only
// switch the field on, so giving a flag twice changes nothing.
Setter flag(bool Options::*field) {
  return [field](Options& o, const std::string&) {
    o.*field = true;
    return std::optional<std::string>();
  };
}

// Built at the first call and constant afterwards, which keeps the pointers find() returns valid.
// The order of the rows is the order help() prints them in.
const std::vector<OptionSpec>& table() {
  static const std::vector<OptionSpec> options = {
      {"--assets", "DIR", "folder of the asset files (default: the generated folder next to the binary)",
       [](Options& o, const std::string& v) { return setText(&Options::assetDir, "--assets", v, o); }},
      {"--size", "WxH", "the visible size in pixels (default 1024x768); a resized window letterboxes it",
       setSize},
      {"--fullscreen", nullptr, "fullscreen window", flag(&Options::fullscreen)},
      {"--headless", nullptr, "no window and no audio device: frames advance in fixed 1/60 s steps",
       flag(&Options::headless)},
      {"--script", "FILE", "play the input script FILE ('-' for standard input), then exit",
       [](Options& o, const std::string& v) { return setText(&Options::script, "--script", v, o); }},
      {"--shots", "DIR", "where the script's shot command writes PNG files (default: current folder)",
       [](Options& o, const std::string& v) { return setText(&Options::shotsDir, "--shots", v, o); }},
      {"--monkey", "SECONDS", "random touches (several fingers at once) for that much game time, then exit",
       setMonkey},
      {"--preamble", "FILE",
       "with --monkey: play the script FILE first (the way into states taps rarely find)",
       [](Options& o, const std::string& v) { return setText(&Options::preamble, "--preamble", v, o); }},
      {"--seed", "N", "seed of the monkey (default 1)", setSeed},
      {"--record", "FILE", "write every input of the session as a script that --script replays exactly",
       [](Options& o, const std::string& v) { return setText(&Options::recordFile, "--record", v, o); }},
      {"--verbose", nullptr,
       "print the event lines in a plain windowed game too (scripts and monkeys always print them)",
       flag(&Options::verbose)},
      {"--version", nullptr, "print the version", nullptr},
      {"--help", nullptr, "print this help", nullptr},
  };
  return options;
}

// The script language and what a run prints, for whoever writes a script or reads a run.
constexpr const char* kScriptHelp = R"(
scripts (--script FILE, or '-' for standard input):
  One command per line; '#' starts a comment. X and Y are points of the 1024 x 768 design grid with
  y up (0 0 is the bottom-left corner), converted to the visible size as the screens convert theirs.
  tap X Y                 finger 0 down at the point, one frame, finger 0 up
  down X Y [ID]           finger ID (default 0, up to 2147483647) goes down
  move X Y [ID]           finger ID moves
  up X Y [ID]             finger ID comes up
  wait SECONDS            game time passes, in frames of 1/60 s (0 to 10000000)
  shot NAME               the frame as a PNG in the shots folder: NAME.png, or NAME if it ends in .png
  dump                    the scene on screen as one line of JSON
  background, foreground  the app goes to the background and comes back
  echo TEXT               prints "echo TEXT"
  memory                  prints "memory rss_kb N peak_kb N textures N texture_bytes N": resident
                          memory now and at its peak (kB), the pictures decoded and their bytes
  quit                    stops the script here
  A file is checked whole before the game starts; standard input runs line by line.

what a run prints (standard output, one event per line, flushed after every script command):
  log TEXT                the game wrote a log line
  sfx FILE                a sound effect starts
  music play FILE loop|once, music stop|pause|resume     background music
  volume music V, volume sfx V                            a volume is set
  ad banner NETWORK CODE, ad fullscreen NETWORK           an ad request
  scene TYPE              a new screen starts (home, levelscreen, viewselected1, makeup_view, ...)
  missing FILE            an asset could not be loaded
  dump JSON               the answer to dump
  memory ...              the answer to memory
  echo TEXT               the answer to echo
  A plain game in a window prints none of these unless --verbose is given.

exit codes:
  0  the script or monkey ran to its end, or the window was closed
  1  the game failed (a monkey found a fault; the game could not start; no display for a window)
  2  a bad option, an unreadable file, or a bad script line ("script:LINE: message" on standard error);
     a --shots folder that cannot be written is refused before the first command, but a shot that
     still cannot be written (into the current folder, or over a folder of its name) stops the
     script there, with "script:LINE: cannot write ..." after what the run has printed so far
)";

// Matches the whole name, dashes included, so a shortened "--mon" is unknown; null when no row has
// the name.
const OptionSpec* find(std::string_view name) {
  for (const OptionSpec& o : table())
    if (name == o.name) return &o;
  return nullptr;
}

}  // namespace

// Reads the arguments from left to right and stops at the first bad one. A repeated option
// overwrites the earlier value. Rules between options wait until the loop is done, so they hold
// whatever order the options come in.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
  Result r;
  // Returns a copy of `r`, which still carries the options set before the error; `action` is what
  // tells the caller not to use them.
  auto fail = [&r](std::string message) {
    r.action = Action::Error;
    r.error = std::move(message);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first '=' splits: "--assets=a=b" gives the name "--assets" and the value "a=b".
    // Without one, `eq` is npos and the name is the whole argument.
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const OptionSpec* spec = arg.rfind("--", 0) == 0 ? find(name) : nullptr;
    if (!spec) return fail("unknown option '" + arg + "' (see --help)");
    // Answered on the spot: a bad option before it has already failed, those after it are not
    // looked at, and the rules between options are skipped.
    if (name == "--help" || name == "--version") {
      r.action = name == "--help" ? Action::Help : Action::Version;
      return r;
    }
    std::string value;
    if (!spec->value) {
      if (eq != std::string::npos) return fail(name + " takes no value");
    } else if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken as it stands, even if it begins with a dash, which lets
      // "--script -" name standard input. Advancing `i` keeps the loop from reading it again as an
      // option.
      value = args[++i];
    } else {
      return fail(name + " needs " + spec->value);
    }
    if (auto error = spec->set(r.options, value)) return fail(*error);
  }
  const Options& o = r.options;
  // `script` and `preamble` count as given when they are not empty, which setText guarantees for
  // any value it stores.
  if (o.monkeySeconds && !o.script.empty()) return fail("--script and --monkey cannot be combined");
  if (!o.preamble.empty() && !o.monkeySeconds) return fail("--preamble goes with --monkey SECONDS");
  // "--headless" alone stops here, while "--headless --monkey 60" passes.
  if (o.headless && !o.monkeySeconds && o.script.empty())
    return fail("--headless needs --script FILE or --monkey SECONDS (nothing would happen)");
  if (o.headless && o.fullscreen) return fail("--fullscreen needs a window; it cannot go with --headless");
  return r;
}

std::string CommandLine::help(const std::string& program) {
  std::string out = "usage: " + program + " [options]\n\noptions:\n";
  for (const OptionSpec& o : table()) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Pads the left column to 22 characters, or to two spaces past a longer entry: "  --monkey
    // SECONDS" has 18 and is padded to 22, while one of 25 would get 27.
    left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
    out += left + o.help + "\n";
  }
  out += kScriptHelp;
  return out;
}

}  // namespace platform
