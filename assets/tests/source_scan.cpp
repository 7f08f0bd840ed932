// Finds the asset names a C++ source can ask for.
#include "source_scan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace assets::scan {
namespace {

// Turns C++ source text into string literals and judges those that look like asset names against a
// manifest. checkSource drives the work: stringLiterals lexes the text, namesAsset filters the
// result, and each remaining name is looked up directly or expanded over its number range.
// sourceFiles stands apart and only lists paths, so a caller reads each file and passes its text
// in. No state outlives a call.
bool isIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Decodes the simple escapes; a name never needs more, and anything else is kept as written.
char unescape(char c) {
  switch (c) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case '0':
      return '\0';
    default:
      return c;
  }
}

}  // namespace

std::vector<Literal> stringLiterals(std::string_view src) {
  std::vector<Literal> out;
  int line = 1;
  bool joinable = false;  // only whitespace and comments since the last literal ended
  std::size_t i = 0;
  // A literal that continues a run is appended to the previous entry and its own line is dropped,
  // so a joined name is reported where its first piece starts.
  auto emit = [&](std::string value, int at) {
    if (joinable && !out.empty())
      out.back().value += value;
    else
      out.push_back({std::move(value), at});
    joinable = true;
  };
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (src.compare(i, 2, "//") == 0) {
      while (i < src.size() && src[i] != '\n') ++i;
    } else if (src.compare(i, 2, "/*") == 0) {
      auto end = src.find("*/", i + 2);
      end = end == std::string_view::npos ? src.size() : end + 2;
      line += int(std::count(src.begin() + long(i), src.begin() + long(end), '\n'));
      i = end;
    } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
               (i == 0 || !isIdentChar(src[i - 1]) || src[i - 1] == 'u' || src[i - 1] == '8' ||
                src[i - 1] == 'U' || src[i - 1] == 'L')) {
      // Raw string R"delim( ... )delim".
      auto open = src.find('(', i + 2);
      // Without an opening parenthesis there is no delimiter to search for, so scanning stops and
      // the literals found so far are returned.
      if (open == std::string_view::npos) break;
      std::string close(1, ')');
      // For R"x(lips.plist)x" the delimiter is x, so the text searched for is )x" and a lone quote
      // or parenthesis inside the value does not end it.
      close.append(src.substr(i + 2, open - i - 2));
      close.push_back('"');
      auto end = src.find(close, open + 1);
      if (end == std::string_view::npos) end = src.size();
      int at = line;
      std::string value(src.substr(open + 1, end - open - 1));
      line += int(std::count(value.begin(), value.end(), '\n'));
      emit(std::move(value), at);
      // An unterminated raw string sets end to the text's size, and adding the closing length
      // would overshoot it, hence the clamp.
      i = std::min(src.size(), end + close.size());
    } else if (c == '"') {
      std::string value;
      int at = line;
      ++i;
      while (i < src.size() && src[i] != '"' && src[i] != '\n') {
        // The backslash and the character after it are taken together, so \" adds a quote to the
        // value instead of ending it.
        if (src[i] == '\\' && i + 1 < src.size()) {
          value += unescape(src[i + 1]);
          i += 2;
        } else {
          value += src[i++];
        }
      }
      ++i;
      emit(std::move(value), at);
    } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1])))) {
      // A character literal; a quote after a digit is a digit separator (1'000) instead.
      ++i;
      while (i < src.size() && src[i] != '\'' && src[i] != '\n') i += src[i] == '\\' ? 2 : 1;
      ++i;
      joinable = false;
    } else {
      ++i;
      // Any other code character breaks a run: the comma in f("a", ".png") keeps the two literals
      // apart.
      joinable = false;
    }
  }
  return out;
}

bool namesAsset(std::string_view literal) {
  static constexpr std::string_view kExts[] = {".png", ".mp3", ".plist", ".wav", ".ogg", ".jpg", ".jpeg"};
  const std::string ext = extensionOf(literal);
  return std::find(std::begin(kExts), std::end(kExts), ext) != std::end(kExts);
}

std::vector<std::string> checkSource(std::string_view source, const std::string& file, const Manifest& m) {
  std::vector<std::string> problems;
  for (const Literal& lit : stringLiterals(source)) {
    if (!namesAsset(lit.value)) continue;
    const std::string where = file + ":" + std::to_string(lit.line) + ": \"" + lit.value + "\" ";
    // Zero conversions means a plain name, which is looked up as it stands.
    int conversions = countIntConversions(lit.value);
    if (conversions == 0) {
      if (!m.contains(lit.value)) problems.push_back(where + "is not in the manifest");
      continue;
    }
    if (conversions != 1) {
      problems.push_back(where + "must use exactly one bare %d to be checked against the manifest");
      continue;
    }
    auto range = m.rangeOf(lit.value);
    if (!range) {
      problems.push_back(where + "has no range line in the manifest (add \"" + lit.value + " FIRST..LAST\")");
      continue;
    }
    // Both ends are included: uselips%d.png with 1..3 looks up uselips1.png, uselips2.png and
    // uselips3.png, and each missing one gets its own message.
    for (int n = range->first; n <= range->last; ++n)
      if (!m.contains(expandPattern(lit.value, n)))
        problems.push_back(where + "expands to " + expandPattern(lit.value, n) +
                           ", which is not in the manifest");
  }
  return problems;
}

std::vector<std::string> sourceFiles(const std::string& dir) {
  namespace fs = std::filesystem;
  static constexpr std::string_view kExts[] = {".cpp", ".cc", ".h", ".hpp", ".inl"};
  std::vector<std::string> files;
  // The error code keeps a missing folder from throwing; it yields an empty list.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string ext = it->path().extension().string();
    if (it->is_regular_file() && std::find(std::begin(kExts), std::end(kExts), ext) != std::end(kExts))
      files.push_back(it->path().string());
  }
  // Directory iteration has no specified order, so sorting keeps reports the same between runs.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace assets::scan
