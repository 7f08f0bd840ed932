// What the process holds, as the script's `memory` command prints it: its resident memory now and
// at its peak (VmRSS and VmHWM of /proc/self/status), and the pictures of the texture cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class TextureCache;
}

namespace platform {

struct MemoryReport {
  std::optional<long long> rssKb, peakKb;  // kB; none where /proc/self/status cannot be read
  std::size_t textures = 0;                // pictures decoded (placeholders share one, not counted)
  std::uint64_t textureBytes = 0;          // their width x height x 4: 8-bit RGBA, as uploaded

  // The process as it stands and `textures`' pictures.
  static MemoryReport now(const engine::TextureCache& textures);
  // The value of a "Key:   N kB" line of a /proc status text.
  static std::optional<long long> statusKb(std::string_view status, std::string_view key);
  void countTextures(const engine::TextureCache& cache);
  // "rss_kb N peak_kb N textures N texture_bytes N" (the first two left out when unknown).
  std::string line() const;
};

}  // namespace platform
