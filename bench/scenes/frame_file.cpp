// Writing and reading recorded frames.
#include "frame_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace screens {

namespace {

// unique_ptr skips its deleter for a null pointer, so fclose is not called after a failed fopen.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Counts are compared first, so memcmp covers the same length in both frames. It compares whole
// records, padding included, so `pad` has to be zero for equal quads to match. Comparing texture
// indices is enough because both frames belong to one log.
bool sameFrame(const FrameLog& log, std::size_t a, std::size_t b) {
  const std::size_t n = log.quadsOf(a);
  return n == log.quadsOf(b) && log.fade[a] == log.fade[b] &&
         std::memcmp(&log.quads[log.start[a]], &log.quads[log.start[b]], n * sizeof(FrameQuad)) == 0;
}

// Sanity bounds for a file's counts: far above any screen, far below what could exhaust memory.
constexpr std::size_t kMaxTextures = 1 << 16;
constexpr std::size_t kMaxFrames = 1 << 24;
constexpr std::size_t kMaxQuadsPerFrame = 1 << 20;

}  // namespace

// `start` takes the size of `quads` before the insert, which is the index of the new frame's first
// quad; quadsOf relies on this. Frames of 3 and 2 quads give start {0, 3} and counts 3 - 0 and 5 -
// 3. `first` must not point into this log's own `quads`, which the insert may reallocate.
void FrameLog::addFrame(const FrameQuad* first, std::size_t count, std::uint8_t fadeOpacity) {
  start.push_back(static_cast<std::uint32_t>(quads.size()));
  fade.push_back(fadeOpacity);
  quads.insert(quads.end(), first, first + count);
}

FrameLog FrameLog::slice(std::size_t first, std::size_t count) const {
  FrameLog out;
  out.width = width;
  out.height = height;
  // The whole list, even textures the slice doesn't use, so that the copied quads' indices stay
  // valid.
  out.textures = textures;
  for (std::size_t f = first; f < frames() && f < first + count; ++f)
    out.addFrame(quads.data() + start[f], quadsOf(f), fade[f]);
  return out;
}

// Each frame is compared only with its neighbour: A A B A counts 3, as the return to A is a
// change.
std::size_t FrameLog::changedFrames() const {
  std::size_t n = 0;
  for (std::size_t f = 0; f < frames(); ++f)
    if (f == 0 || !sameFrame(*this, f, f - 1)) ++n;
  return n;
}

std::uint64_t FrameLog::digest() const {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      h ^= static_cast<const unsigned char*>(p)[i];
      h *= 1099511628211ull;
    }
  };
  // By texture path, not index: two logs number their textures in the order they first saw them.
  for (std::size_t f = 0; f < frames(); ++f) {
    const std::uint32_t n = static_cast<std::uint32_t>(quadsOf(f));
    // The count goes in first, so the same quads split differently into frames give another
    // digest.
    mix(&n, sizeof n);
    mix(&fade[f], 1);
    for (std::size_t i = start[f]; i < start[f] + n; ++i) {
      const FrameQuad& q = quads[i];
      const std::string& path = textures[q.texture];
      // The extra byte is the terminating zero, which marks where the path ends.
      mix(path.c_str(), path.size() + 1);
      mix(q.corners, sizeof q.corners);
      mix(q.rgba, sizeof q.rgba);
      mix(&q.additive, 1);
    }
  }
  return h;
}

bool FrameLog::write(const std::string& path) const {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  std::fprintf(f.get(), "lumarine frames 1\n%d %d\n%zu\n", width, height, textures.size());
  for (const std::string& t : textures) std::fprintf(f.get(), "%s\n", t.c_str());
  std::fprintf(f.get(), "%zu\n", frames());
  for (std::size_t i = 0; i < frames(); ++i) {
    const std::uint32_t n = static_cast<std::uint32_t>(quadsOf(i));
    std::fwrite(&n, sizeof n, 1, f.get());
    std::fwrite(&fade[i], 1, 1, f.get());
    std::fwrite(&quads[start[i]], sizeof(FrameQuad), n, f.get());
  }
  // The writes above go unchecked: ferror reports any that failed, and fflush forces out buffered
  // bytes so that a full disk shows here.
  return std::fflush(f.get()) == 0 && !std::ferror(f.get());
}

// Replaces whatever the log held. After a failure it keeps the part read so far, so use it only on
// true.
bool FrameLog::read(const std::string& path, std::string* error) {
  *this = FrameLog();
  File f(std::fopen(path.c_str(), "rb"));
  auto fail = [&](const char* why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  if (!f) return fail("cannot open");
  char line[4096];
  std::size_t count = 0;
  if (!std::fgets(line, sizeof line, f.get()) || std::strcmp(line, "lumarine frames 1\n") != 0)
    return fail("not a frame log");
  if (std::fscanf(f.get(), "%d %d %zu", &width, &height, &count) != 3 || width <= 0 || height <= 0 ||
      count > kMaxTextures || std::fgetc(f.get()) != '\n')
    return fail("bad header");
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::fgets(line, sizeof line, f.get())) return fail("texture list cut short");
    std::string t(line);
    // fgets keeps the newline, so a line without one was cut by the buffer or by the file's end.
    if (t.empty() || t.back() != '\n') return fail("texture path too long");
    t.pop_back();
    textures.push_back(t);
  }
  std::size_t frameCount = 0;
  // Takes exactly one newline, since binary data follows. Whitespace in the scanf format would
  // also swallow a first count byte of 10, a newline's value.
  if (std::fscanf(f.get(), "%zu", &frameCount) != 1 || frameCount > kMaxFrames || std::fgetc(f.get()) != '\n')
    return fail("bad frame count");
  std::vector<FrameQuad> buffer;
  for (std::size_t i = 0; i < frameCount; ++i) {
    std::uint32_t n = 0;
    std::uint8_t fadeOpacity = 0;
    if (std::fread(&n, sizeof n, 1, f.get()) != 1 || n > kMaxQuadsPerFrame ||
        std::fread(&fadeOpacity, 1, 1, f.get()) != 1)
      return fail("frame cut short");
    buffer.resize(n);
    if (std::fread(buffer.data(), sizeof(FrameQuad), n, f.get()) != n) return fail("frame cut short");
    // Checked here because digest() indexes `textures` without a check.
    for (const FrameQuad& q : buffer)
      if (q.texture >= textures.size()) return fail("quad names no texture");
    addFrame(buffer.data(), n, fadeOpacity);
  }
  return true;
}

}  // namespace screens
