// The asset manifest: the list of every file name the game reads, with printf-style ranges.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// One line of the manifest: a plain name, or a name with one "%d" standing for every number in
// [first, last].
struct ManifestEntry {
  std::string pattern;
  int first = 0, last = 0;
  bool ranged = false;
  int line = 0;
};

struct Range {
  int first = 0, last = 0;
};

class Manifest {
 public:
  // Parses manifest text. Bad lines are reported as "manifest:LINE: message" in `errors`; the lines
  // that parsed are kept, so one typo does not hide the rest.
  static Manifest parse(std::string_view text, std::vector<std::string>& errors);
  // Reads and parses a file; an unreadable file is one error.
  static Manifest load(const std::string& path, std::vector<std::string>& errors);

  const std::vector<ManifestEntry>& entries() const { return entries_; }
  // Every file name, ranges expanded, in manifest order.
  const std::vector<std::string>& names() const { return names_; }
  bool contains(std::string_view name) const;
  // The range stated for a "%d" pattern, if the manifest has that exact pattern.
  std::optional<Range> rangeOf(std::string_view pattern) const;

 private:
  std::vector<ManifestEntry> entries_;
  std::vector<std::string> names_;
  std::vector<std::string> sorted_;  // for contains()
};

// Where the picture `name` drawn at `scale` pixels per grid point goes in the asset folder: `name`
// itself at 1, "2x/name" at 2 (same file name, twice the pixels each way).
std::string scaledName(std::string_view name, int scale);

// Replaces the one "%d" of `pattern` with `n`.
std::string expandPattern(std::string_view pattern, int n);
// Number of printf conversions in `s` ("%%" is not one); -1 when a conversion other than a bare
// "%d" is present.
int countIntConversions(std::string_view s);
// The extension of a name with its dot, lower case ("" when none).
std::string extensionOf(std::string_view name);

}  // namespace assets
