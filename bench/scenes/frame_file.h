// A recorded run of frames: each frame's textured quads in drawing order, as a file that a plain
// SDL program can replay without the engine. Plain types only (no engine headers): the replaying
// program must not depend on what it is compared with.
//
// File: the line "lumarine frames 1", then "W H" (scene pixels), the texture count and one path a
// line, the frame count, then for every frame its quad count (uint32), its fade (uint8) and its
// quads as FrameQuad records, all in this machine's byte order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screens {

struct FrameQuad {
  std::uint32_t texture;  // index into FrameLog::textures
  float corners[8];       // x, y of bottom-left, bottom-right, top-right, top-left; scene pixels, y up
  std::uint8_t rgba[4];
  std::uint8_t additive;  // 1: added to what is below, 0: alpha blended
  std::uint8_t pad[3];    // zero
};

struct FrameLog {
  int width = 0, height = 0;
  std::vector<std::string> textures;  // image paths, as the game resolved them
  std::vector<std::uint32_t> start;   // per frame: index of its first quad in `quads`
  std::vector<std::uint8_t> fade;     // per frame: opacity of the black layer over everything
  std::vector<FrameQuad> quads;

  std::size_t frames() const { return start.size(); }
  std::size_t quadsOf(std::size_t frame) const {
    return (frame + 1 < start.size() ? start[frame + 1] : quads.size()) - start[frame];
  }
  // Frames [first, first + count) of this log (fewer where it ends sooner), textures and all.
  FrameLog slice(std::size_t first, std::size_t count) const;
  // Appends a frame from `count` quads (copied).
  void addFrame(const FrameQuad* first, std::size_t count, std::uint8_t fadeOpacity);
  // Frames that differ from the one before (the first counts): a frame equal to the last one is
  // one an idle-aware renderer could skip.
  std::size_t changedFrames() const;
  // A digest of every frame (FNV-1a over each quad's texture path, corners, colour and blend, and
  // the fades): two programs that drew the same frames print the same value.
  std::uint64_t digest() const;

  bool write(const std::string& path) const;
  // False with `error` set when the file is missing or not a frame log.
  bool read(const std::string& path, std::string* error);
};

}  // namespace screens
