// Screen previews for review: the generated images composed as the scenes lay them out, at
// 1024 x 768 and 1280 x 720, so a person can judge each screen as a whole.
#pragma once

#include <string>

namespace assets {

// Writes one PNG per screen and size into outDir; returns an error message or "".
std::string writeScreenPreviews(const std::string& assetDir, const std::string& outDir);

}  // namespace assets
