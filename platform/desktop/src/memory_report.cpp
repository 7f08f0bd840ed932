// Reading what the process holds.
#include "platform/desktop/memory_report.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/texture.h"

namespace platform {

// Finds the line "KEY:", skips the blanks after the colon and reads a number that must be followed
// by exactly " kB". A matching line in another form ends the search with nothing.
std::optional<long long> MemoryReport::statusKb(std::string_view status, std::string_view key) {
  for (std::size_t at = 0; at < status.size();) {
    // A last line without a newline ends at the text's end; `at` then passes the size and the loop
    // stops.
    const std::size_t end = std::min(status.find('\n', at), status.size());
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // The length is tested first, so that reading the character after the key stays inside the
    // line.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') continue;
    line.remove_prefix(key.size() + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    long long kb = 0;
    const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
    if (ec != std::errc() || std::string_view(rest, line.data() + line.size() - rest) != " kB")
      return std::nullopt;
    return kb;
  }
  return std::nullopt;
}

// Starts from zero, so a repeated call does not add up.
void MemoryReport::countTextures(const engine::TextureCache& cache) {
  textures = 0;
  textureBytes = 0;
  for (std::size_t id = 0; id < cache.count(); ++id) {
    const engine::Texture& t = cache.byId(static_cast<engine::TextureId>(id));
    if (t.placeholder) continue;
    ++textures;
    // The file's pixels: a picture of the 2x set has four for each unit of its size.
    const auto scale = static_cast<std::uint64_t>(t.scale);
    // At scale 2, a 100 x 50 picture counts 100 * 50 * 4 * 2 * 2 = 80000 bytes.
    textureBytes += static_cast<std::uint64_t>(t.size.width) * static_cast<std::uint64_t>(t.size.height) * 4 *
                    scale * scale;
  }
}

// Where /proc/self/status cannot be opened, the texture figures are still counted.
MemoryReport MemoryReport::now(const engine::TextureCache& textures) {
  MemoryReport r;
  std::ifstream in("/proc/self/status");
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    const std::string status = text.str();
    r.rssKb = statusKb(status, "VmRSS");
    r.peakKb = statusKb(status, "VmHWM");
  }
  r.countTextures(textures);
  return r;
}

// Memory figures that could not be read are left out, not printed as 0.
std::string MemoryReport::line() const {
  std::string out;
  if (rssKb) out += "rss_kb " + std::to_string(*rssKb) + " ";
  if (peakKb) out += "peak_kb " + std::to_string(*peakKb) + " ";
  return out + "textures " + std::to_string(textures) + " texture_bytes " + std::to_string(textureBytes);
}

}  // namespace platform
