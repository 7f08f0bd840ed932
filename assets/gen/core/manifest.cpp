// Parsing of manifest.txt, shared by the generator and the tests.
#include "core/manifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace assets {
namespace {

// Compared with extensionOf's result, which is lower case and keeps its dot, so entries here must
// be written the same way; "A.PNG" then passes as ".png".
constexpr std::string_view kExtensions[] = {".png", ".mp3", ".plist"};
constexpr int kMaxRangeSize = 1000;  // a guard against a typo like 1..100000

// Returns a view into the caller's text, so that text must outlive the result. The casts are
// needed because isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Succeeds only when the whole of `s` is one number that fits an int: "12x" and "+3" fail, "-3"
// passes. On "12x" `out` has already been set to 12, so callers must go by the result.
bool parseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Splits "name A..B" into name and range when the line ends in a range; names may contain spaces
// ("Shoes (2).mp3"), so only a trailing "A..B" word counts as a range.
bool splitRange(std::string_view line, std::string_view& name, Range& range) {
  // For "uselips%d.png 1..12" the last word "1..12" gives the range 1 to 12 and the name
  // "uselips%d.png". For "Shoes (2).mp3" the last word is "(2).mp3", which has no "..", so the
  // line stays a plain name.
  auto space = line.find_last_of(" \t");
  if (space == std::string_view::npos) return false;
  std::string_view word = line.substr(space + 1);
  auto dots = word.find("..");
  if (dots == std::string_view::npos) return false;
  // On failure `name` is left as the whole line. A mistyped range such as "1..x" therefore keeps
  // its ".." and is refused by parse's plain-name check.
  if (!parseInt(word.substr(0, dots), range.first) || !parseInt(word.substr(dots + 2), range.last))
    return false;
  name = trim(line.substr(0, space));
  return true;
}

}  // namespace

std::string extensionOf(std::string_view name) {
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "";
  std::string ext(name.substr(dot));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

int countIntConversions(std::string_view s) {
  int count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    if (i + 1 < s.size() && s[i + 1] == '%') {
      ++i;
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == 'd') {
      ++count;
      ++i;
      continue;
    }
    // Reached by "%5d", "%s" or a lone "%" at the end.
    return -1;
  }
  return count;
}

std::string scaledName(std::string_view name, int scale) {
  if (scale == 1) return std::string(name);
  return std::to_string(scale) + "x/" + std::string(name);
}

std::string expandPattern(std::string_view pattern, int n) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 'd') out += std::to_string(n);
      if (pattern[i + 1] == '%') out += '%';
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

Manifest Manifest::parse(std::string_view text, std::vector<std::string>& errors) {
  Manifest m;
  std::set<std::string> seen;
  int lineNo = 0;
  auto fail = [&](const std::string& msg) {
    errors.push_back("manifest:" + std::to_string(lineNo) + ": " + msg);
  };
  while (!text.empty()) {
    ++lineNo;
    auto nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    // The line is consumed before any `continue` below can run, so the loop always advances; a
    // last line without a newline empties the text.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    ManifestEntry e;
    e.line = lineNo;
    std::string_view name = line;
    Range r;
    e.ranged = splitRange(line, name, r);
    e.pattern = std::string(name);
    e.first = r.first;
    e.last = r.last;

    int conversions = countIntConversions(e.pattern);
    if (e.pattern.find_first_of("/\\") != std::string::npos || e.pattern.find("..") != std::string::npos) {
      fail("'" + e.pattern + "' is not a plain file name");
      continue;
    }
    if (std::find(std::begin(kExtensions), std::end(kExtensions), extensionOf(e.pattern)) ==
        std::end(kExtensions)) {
      fail("'" + e.pattern + "' has no .png, .mp3 or .plist extension");
      continue;
    }
    if (conversions < 0 || conversions > 1) {
      fail("'" + e.pattern + "' may hold at most one %d and no other % conversion");
      continue;
    }
    if (e.ranged && conversions == 0) {
      fail("'" + e.pattern + "' has a range but no %d");
      continue;
    }
    if (!e.ranged && conversions == 1) {
      fail("'" + e.pattern + "' has a %d but no range (write 'name%d.png 1..3')");
      continue;
    }
    // The order matters: once first >= 0 and first <= last hold, the subtraction cannot overflow.
    // 1..1000 is accepted, 0..1000 is refused.
    if (e.ranged && (e.first < 0 || e.first > e.last || e.last - e.first >= kMaxRangeSize)) {
      fail("bad range " + std::to_string(e.first) + ".." + std::to_string(e.last));
      continue;
    }
    std::vector<std::string> expanded;
    if (e.ranged) {
      for (int n = e.first; n <= e.last; ++n) expanded.push_back(expandPattern(e.pattern, n));
    } else {
      expanded.push_back(e.pattern);
    }
    bool duplicate = false;
    // Goes on after the first clash so that every repeated name is reported; one clash drops the
    // whole entry.
    for (const auto& n : expanded) {
      if (!seen.insert(n).second) {
        fail("'" + n + "' is listed twice");
        duplicate = true;
      }
    }
    if (duplicate) continue;
    m.names_.insert(m.names_.end(), expanded.begin(), expanded.end());
    m.entries_.push_back(std::move(e));
  }
  // A sorted copy serves the binary search in contains(), while names_ keeps the manifest's order.
  m.sorted_ = m.names_;
  std::sort(m.sorted_.begin(), m.sorted_.end());
  return m;
}

Manifest Manifest::load(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot read the manifest");
    return {};
  }
  // Binary mode leaves any "\r" in place; parse trims it off with the other blanks.
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), errors);
}

bool Manifest::contains(std::string_view name) const {
  return std::binary_search(sorted_.begin(), sorted_.end(), name);
}

// One pattern may stand on several lines with separate ranges, such as 1..3 and 5..7; the first
// line's range is returned.
std::optional<Range> Manifest::rangeOf(std::string_view pattern) const {
  for (const auto& e : entries_)
    if (e.ranged && e.pattern == pattern) return Range{e.first, e.last};
  return std::nullopt;
}

}  // namespace assets
