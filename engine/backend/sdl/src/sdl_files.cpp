// Whole-file reads through SDL_RWops.
#include "engine/sdl/sdl_files.h"

#include <SDL.h>

#include <memory>

namespace engine::sdl {

namespace {
// Opens a path as a stream that closes itself on every return, then either probes it or reads it
// whole into a string.
struct CloseRw {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, CloseRw>;

RwPtr open(const std::string& path) {
  return RwPtr(SDL_RWFromFile(path.c_str(), "rb"));
}
}  // namespace

bool SdlFiles::isFile(const std::string& path) {
  RwPtr rw = open(path);
  if (!rw) return false;
  const Sint64 size = SDL_RWsize(rw.get());
  if (size < 0) return false;
  char byte = 0;
  // An empty file has no byte to probe; any other must yield one, so a path that opens but cannot
  // be read is refused.
  return size == 0 || SDL_RWread(rw.get(), &byte, 1, 1) == 1;
}

std::optional<std::string> SdlFiles::read(const std::string& path, std::size_t maxBytes) {
  RwPtr rw = open(path);
  if (!rw) return std::nullopt;
  const Sint64 size = SDL_RWsize(rw.get());
  if (size < 0 || static_cast<std::uint64_t>(size) > maxBytes) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  // Read as one item of the full size, so a short read returns 0 and gives nullopt, not partial
  // text.
  if (size > 0 && SDL_RWread(rw.get(), text.data(), text.size(), 1) != 1) return std::nullopt;
  return text;
}

}  // namespace engine::sdl
