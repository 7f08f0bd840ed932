// PNG files as a byte string: signature, IHDR, one IDAT, IEND.
#include "engine/sdl/png_encoder.h"

// The browser and Android builds have no zlib of their own: they write through SDL2_image.
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)

#include <zlib.h>

#include <vector>

namespace engine::sdl {

namespace {
void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void chunk(std::string& out, const char (&type)[5], const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put32(out, static_cast<std::uint32_t>(
                 crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(out.size() - start))));
}

// The rows, each behind filter byte 0 (none), deflated. Unfiltered rows of flat art compress as well
// as filtered ones, and every decoder (a script's too) reads them back with no arithmetic.
bool deflateRows(const std::uint8_t* pixels, int width, int height, int pitch, std::string& out) {
  z_stream z{};
  // Every parameter given, so that nothing rests on a build's defaults.
  if (deflateInit2(&z, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::vector<Bytef> row(1 + static_cast<std::size_t>(width) * 4);
  std::vector<Bytef> buffer(1 << 16);
  bool ok = true;
  for (int y = 0; ok && y <= height; ++y) {
    const bool last = y == height;
    if (!last) {
      row[0] = 0;
      const std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < width; ++x, p += 4) {
        Bytef* q = &row[1 + static_cast<std::size_t>(x) * 4];
        q[0] = p[2];
        q[1] = p[1];
        q[2] = p[0];
        q[3] = p[3];
      }
    }
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    int status;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) ok = false;
      out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (ok && (last ? status != Z_STREAM_END : z.avail_out == 0));
  }
  deflateEnd(&z);
  return ok;
}
}  // namespace

std::string encodePng(const std::uint8_t* pixels, int width, int height, int pitch) {
  std::string idat;
  if (width <= 0 || height <= 0 || !deflateRows(pixels, width, height, pitch, idat)) return {};
  std::string header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header +=
      std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filtering, no interlace
  std::string out("\x89PNG\r\n\x1a\n", 8);
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", idat);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace engine::sdl

#endif
