// Parsing script lines against the command table.
#include "platform/desktop/script_parser.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

namespace {

using Kind = ScriptCommand::Kind;

// What follows the command word.
enum class Args { None, Point, PointFinger, Seconds, Name, Text };

struct CommandSpec {
  const char* name;
  Kind kind;
  Args args;
  const char* usage;
};

constexpr CommandSpec kCommands[] = {
    {"tap", Kind::Tap, Args::Point, "tap X Y"},
    {"down", Kind::Down, Args::PointFinger, "down X Y [ID]"},
    {"move", Kind::Move, Args::PointFinger, "move X Y [ID]"},
    {"up", Kind::Up, Args::PointFinger, "up X Y [ID]"},
    {"wait", Kind::Wait, Args::Seconds, "wait SECONDS"},
    {"shot", Kind::Shot, Args::Name, "shot NAME"},
    {"dump", Kind::Dump, Args::None, "dump"},
    {"background", Kind::Background, Args::None, "background"},
    {"foreground", Kind::Foreground, Args::None, "foreground"},
    {"echo", Kind::Echo, Args::Text, "echo TEXT"},
    {"memory", Kind::Memory, Args::None, "memory"},
    {"quit", Kind::Quit, Args::None, "quit"},
};

// About four months of game time: far beyond any test, and small enough to count in frames safely.
constexpr double kMaxWait = 1e7;
// A thousand times past the farthest parked node, yet small enough that no window size turns a point,
// or the square of a distance between two, into infinity (a grid x of 1e38 in a 16384-pixel window
// would be).
constexpr float kMaxCoordinate = 1e15f;

// Finger IDs are the engine's touch IDs, an int.
constexpr int kMaxFinger = std::numeric_limits<int>::max();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// A finite decimal number; coordinates are read straight into float so that a float written with
// nine significant digits reads back to the very same value.
template <class T>
bool number(std::string_view w, T& out) {
  const std::string s(w);
  char* end = nullptr;
  T v;
  if constexpr (std::is_same_v<T, float>)
    v = std::strtof(s.c_str(), &end);
  else
    v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// A number written out in full that is beyond the coordinates' range, even past a float's (1e39):
// out of range, not "not finite".
bool beyondCoordinates(std::string_view w) {
  const std::string s(w);
  char* end = nullptr;
  errno = 0;
  const long double v = std::strtold(s.c_str(), &end);
  const bool written = std::isfinite(v) || errno == ERANGE;  // "inf" and "nan" are not
  return !s.empty() && *end == '\0' && written && std::fabs(v) > kMaxCoordinate;
}

// Bytes a message can show as they are; others are written as \xNN, so that an error line stays
// one line of plain text whatever the script held.
std::string printable(std::string_view w) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : w.substr(0, 40)) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (w.size() > 40) out += "...";
  return out;
}

bool finger(std::string_view w, int& out) {
  if (w.empty() || w.front() == '+' || w.front() == '-') return false;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && end == w.data() + w.size();
}

}  // namespace

bool ScriptParser::isPlainShotName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.size() > kMaxShotName) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

ScriptParser::Result ScriptParser::parse(std::string_view line) {
  Result r;
  line = trim(line.substr(0, line.find('#')));
  if (line.empty()) return r;
  const std::size_t end = line.find_first_of(" \t\r\v\f");
  const std::string_view word = line.substr(0, end);
  const std::string_view rest = end == std::string_view::npos ? std::string_view() : trim(line.substr(end));

  const CommandSpec* spec = nullptr;
  for (const CommandSpec& c : kCommands)
    if (word == c.name) spec = &c;
  if (!spec) {
    r.error = "unknown command '" + printable(word) + "'";
    return r;
  }
  ScriptCommand cmd;
  cmd.kind = spec->kind;
  const auto args = words(rest);
  auto bad = [&](const std::string& why) {
    r.error = why + " (usage: " + spec->usage + ")";
    return r;
  };
  // Whatever the command: no argument or text may hold one, and C strings would stop at it.
  if (rest.find('\0') != std::string_view::npos) return bad("the line holds a NUL byte");
  switch (spec->args) {
    case Args::None:
      if (!args.empty()) return bad(std::string(word) + " takes no arguments");
      break;
    case Args::Point:
    case Args::PointFinger: {
      const std::size_t most = spec->args == Args::Point ? 2 : 3;
      if (args.size() < 2 || args.size() > most) return bad("wrong number of arguments");
      if (!number(args[0], cmd.point.x) || !number(args[1], cmd.point.y)) {
        if (beyondCoordinates(args[0]) || beyondCoordinates(args[1]))
          return bad("coordinates must lie between -1e15 and 1e15");
        return bad("coordinates must be finite numbers");
      }
      if (std::fabs(cmd.point.x) > kMaxCoordinate || std::fabs(cmd.point.y) > kMaxCoordinate)
        return bad("coordinates must lie between -1e15 and 1e15");
      if (args.size() == 3 && !finger(args[2], cmd.finger))
        return bad("the finger ID must be a whole number from 0 to " + std::to_string(kMaxFinger));
      break;
    }
    case Args::Seconds:
      if (args.size() != 1) return bad("wrong number of arguments");
      if (!number(args[0], cmd.seconds) || cmd.seconds < 0 || cmd.seconds > kMaxWait)
        return bad("seconds must be a number from 0 to 10000000");
      break;
    case Args::Name:
      if (args.size() != 1) return bad("wrong number of arguments");
      if (args[0].size() > kMaxShotName)
        return bad("the name may be at most " + std::to_string(kMaxShotName) + " bytes long");
      if (!isPlainShotName(args[0]))
        return bad("the name may only hold letters, digits, '-', '_' and '.' and may not start with '.'");
      cmd.text = std::string(args[0]);
      break;
    case Args::Text:
      cmd.text = std::string(rest);
      break;
  }
  r.command = std::move(cmd);
  return r;
}

}  // namespace platform
