// The render mark's workload in a browser page: the desktop engine program (bench/render's, the
// engine's scene graph and its GL renderer on the page's WebGL context), driven by the browser's
// animation frames. The page (marks.html) passes its query as arguments:
//
//   --scale 1|0.25 --frames N --warm M
//
// It runs M frames, then times N, and prints "marks engine ms_per_frame X frames N" on the console.
// The GPU is waited for (a one-pixel read) at the end of the last untimed frame and of the last
// timed one: Chromium lets a WebGL page run many frames ahead of its GPU process.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "engine/application.h"
#include "platform/window.h"
#include "program.h"
#include "workload.h"

namespace {

constexpr const char* kPictureDir = "/marks";

// PNG needs a zlib stream; the page has no deflater, so its blocks are stored (the pictures are a few
// kilobytes, read once).
std::uint32_t crc32(const std::string& bytes, std::size_t from) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    c ^= static_cast<std::uint8_t>(bytes[i]);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  put32(out, crc32(out, start));
}

std::string storedPng(const mark::Picture& p) {
  std::string raw;  // each row behind filter byte 0
  for (int y = 0; y < p.size; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(p.rgba.data()) + y * p.size * 4,
               static_cast<std::size_t>(p.size * 4));
  }
  std::string z("\x78\x01", 2);
  std::uint32_t a = 1, b = 0;
  for (char ch : raw) {
    a = (a + static_cast<std::uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xff);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xff);
    z += static_cast<char>((~n >> 8) & 0xff);
    z.append(raw, at, n);
    at += n;
    if (last) break;
  }
  put32(z, (b << 16) | a);
  std::string ihdr;
  put32(ihdr, static_cast<std::uint32_t>(p.size));
  put32(ihdr, static_cast<std::uint32_t>(p.size));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

struct Page {
  SDL_Window* window = nullptr;
  std::unique_ptr<mark::Program> program;
  int warm = 10, frames = 100, next = 0;
  double started = 0, work = 0;  // work: ms in the program's frames (scene, draw list, GL calls)
};
Page* g_page = nullptr;

// Waits for the GPU to finish what was drawn so far.
void settle() {
  std::uint8_t pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void frame() {
  Page& p = *g_page;
  const double t = emscripten_get_now();
  p.program->frame(p.next);
  if (p.next >= p.warm) p.work += emscripten_get_now() - t;
  ++p.next;
  if (p.next == p.warm) {
    settle();
    p.started = emscripten_get_now();
    std::printf("marks engine timing\n");
  } else if (p.next == p.warm + p.frames) {
    settle();
    const double ms = (emscripten_get_now() - p.started) / p.frames;
    std::printf("marks engine ms_per_frame %.4f frames %d work_ms %.4f draw_calls %d\n", ms, p.frames,
                p.work / p.frames, p.program->drawCalls());
    // The last frame stays on the canvas, for a picture of it.
    emscripten_cancel_main_loop();
  }
}

bool writePictures() {
  mkdir(kPictureDir, 0755);  // in the page's memory
  for (int k = 0; k <= mark::kPictures; ++k) {
    const mark::Picture pic = mark::picture(k);
    std::ofstream out(std::string(kPictureDir) + "/" + pic.name, std::ios::binary);
    const std::string png = storedPng(pic);
    if (!out.write(png.data(), static_cast<std::streamsize>(png.size()))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  float scale = 1;
  auto page = std::make_unique<Page>();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--scale")
      scale = static_cast<float>(std::atof(v.c_str()));
    else if (k == "--frames")
      page->frames = std::atoi(v.c_str());
    else if (k == "--warm")
      page->warm = std::atoi(v.c_str());
  }
  // One untimed frame at least: the clock starts at its end.
  if (!(scale > 0) || page->frames < 1 || page->warm < 1) {
    std::fprintf(stderr, "marks: --scale S (above 0) --frames N (1 or more) --warm M (1 or more)\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "marks: %s\n", SDL_GetError());
    return 1;
  }
  // The context the game's page asks for.
  platform::requestGl(engine::GLContextAttrs{});
  platform::requestGles2();
  page->window = SDL_CreateWindow("marks", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mark::kWidth,
                                  mark::kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = page->window ? SDL_GL_CreateContext(page->window) : nullptr;
  if (!context || !writePictures()) {
    std::fprintf(stderr, "marks: no WebGL context or no pictures (%s)\n", SDL_GetError());
    return 1;
  }
  const mark::ProgramSettings settings{nullptr, page->window, kPictureDir, scale, SDL_ScaleModeNearest};
  page->program = mark::makeEngineProgram(settings);
  if (!page->program) return 1;
  g_page = page.release();
  // 0: at the browser's animation frames.
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
