// Finds the asset names a C++ source can ask for: its string literals (comments skipped, escapes
// decoded, adjacent literals joined as the compiler joins them) that end in an asset extension.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/manifest.h"

namespace assets::scan {

struct Literal {
  std::string value;
  int line = 0;  // where the literal (or the first of a joined run) starts
};

std::vector<Literal> stringLiterals(std::string_view source);
bool namesAsset(std::string_view literal);  // ends in .png, .mp3, .plist, .wav, .ogg, .jpg, .jpeg

// Checks every asset literal of one source against the manifest: a plain name must be listed; a
// printf format must use one bare "%d" and have a range line in the manifest, and every number of
// the range must be listed. Returns one message per problem, "FILE:LINE: ...".
std::vector<std::string> checkSource(std::string_view source, const std::string& file, const Manifest& m);

// Every .cpp, .cc, .h, .hpp and .inl file under `dir` (recursively), sorted; none when it is absent.
std::vector<std::string> sourceFiles(const std::string& dir);

}  // namespace assets::scan
