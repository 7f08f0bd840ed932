// A review sheet: every image of the asset folder as a thumbnail with its name, in one PNG.
#pragma once

#include <string>
#include <vector>

namespace assets {

// Returns an error message, or "" when the sheet was written.
std::string writeContactSheet(const std::string& assetDir, const std::vector<std::string>& names,
                              const std::string& outPath);

}  // namespace assets
