// The game's own PNG reading and writing against SDL2_image, a decoder of another make: the same
// pixels for every kind of PNG, and nothing from a file that breaks off.
#include "engine/sdl/png_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/sdl/png_encoder.h"
#include "engine/sdl/sdl_images.h"
#include "temp_dir.h"

namespace engine::sdl {
namespace {

// A 7 x 5 picture in one of libpng's pixel layouts, every channel of every pixel different.
bool writeKind(const std::string& path, png_uint_32 format) {
  // libpng's simplified API needs the structure zeroed and its version set first. PNG_IMAGE_SIZE
  // below works from the width, height and format, so those come before the buffer is made.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 7;
  image.height = 5;
  image.format = format;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // Since 37 is odd, the bytes repeat only after 256 of them. The RGBA picture takes 7 x 5 x 4 =
  // 140 bytes, so no two are equal: byte 0 is 11, byte 1 is 48, and byte 7 wraps from 270 to 14.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
  std::vector<png_color> colours(256);
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 3)};
  const void* map = (format & PNG_FORMAT_FLAG_COLORMAP) ? colours.data() : nullptr;
  // With a colour map the pixel bytes are indices into it. 256 entries make each possible byte
  // value a valid index.
  if (map) image.colormap_entries = 256;
  // The first 0 keeps the linear layout at 16 bits a channel instead of reducing it to 8; the
  // second lets libpng work out the row stride for tightly packed rows.
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, map) != 0;
}

// The reference picture, brought to the game's pixel format so that samePixels can compare bytes.
// Null when SDL2_image cannot decode the file.
SurfacePtr bySdlImage(const std::string& path) {
  SurfacePtr s(IMG_Load(path.c_str()));
  if (s && s->format->format != SdlImages::kFormat)
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SdlImages::kFormat, 0));
  return s;
}

// Compares row by row, and only the w * 4 bytes that hold pixels, because the two pitches may
// differ and padding has no defined content. The surfaces must therefore use a four-byte format
// such as kFormat.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch,
                    static_cast<const char*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

struct Kind {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  png_uint_32 format;
};

class PngKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(PngKinds, DecodeToTheSamePixelsAsSdlImage) {
  platform::testing::TempDir dir;
  const std::string path = dir.file("kind.png");
  ASSERT_TRUE(writeKind(path, GetParam().format));
  const SurfacePtr ours = loadPng(path), theirs = bySdlImage(path);
  ASSERT_TRUE(ours);
  ASSERT_TRUE(theirs);
  // Checked on its own because samePixels also returns false for a format mismatch, which would
  // then look like wrong pixels.
  EXPECT_EQ(ours->format->format, SdlImages::kFormat);
  EXPECT_TRUE(samePixels(*ours, *theirs));
}

// The layouts take a decoder through its different conversions: grey spread to three channels,
// palette lookup, alpha filled in where the file has none, and 16-bit samples brought down to 8. A
// case is named like EveryLayout/PngKinds.DecodeToTheSamePixelsAsSdlImage/grey.
INSTANTIATE_TEST_SUITE_P(EveryLayout, PngKinds,
                         ::testing::Values(Kind{"rgba", PNG_FORMAT_RGBA}, Kind{"rgb", PNG_FORMAT_RGB},
                                           Kind{"grey", PNG_FORMAT_GRAY}, Kind{"grey_alpha", PNG_FORMAT_GA},
                                           Kind{"palette", PNG_FORMAT_RGB_COLORMAP},
                                           Kind{"palette_alpha", PNG_FORMAT_RGBA_COLORMAP},
                                           Kind{"rgba16", PNG_FORMAT_LINEAR_RGB_ALPHA}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngFile, APictureThatBreaksOffOrIsGarbledDoesNotDecode) {
  platform::testing::TempDir dir;
  ASSERT_TRUE(writeKind(dir.file("whole.png"), PNG_FORMAT_RGBA));
  std::ifstream in(dir.file("whole.png"), std::ios::binary);
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Leaves the garbling loop something to change, and keeps its unsigned size() - 12 from
  // wrapping: 61 bytes would give the range 40 to 48.
  ASSERT_GT(bytes.size(), 60u);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before loadPng opens it.
  std::ofstream(dir.file("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::string garbled = bytes;
  // The signature and the IHDR chunk take 8 + 25 = 33 bytes and the end chunk the last 12. Both
  // stay intact, so the file still starts as a PNG and the damage lies in what comes between.
  for (std::size_t i = 40; i < garbled.size() - 12; ++i) garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
  std::ofstream(dir.file("garbled.png"), std::ios::binary) << garbled;
  // The undamaged file must decode, or the failures below would prove nothing. "absent.png" is
  // never written and stands for a file that cannot be opened.
  EXPECT_TRUE(loadPng(dir.file("whole.png")));
  for (const char* name : {"cut.png", "garbled.png", "absent.png"})
    EXPECT_FALSE(loadPng(dir.file(name))) << name;
}

// Every row is in and only the end chunk (the last 12 bytes) is missing or cut: the picture shows, as it
// did when SDL2_image decoded it, rather than turning into a missing picture.
TEST(PngFile, APictureWhoseEndChunkIsCutOffStillDecodes) {
  platform::testing::TempDir dir;
  ASSERT_TRUE(writeKind(dir.file("whole.png"), PNG_FORMAT_RGBA));
  std::ifstream in(dir.file("whole.png"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The end chunk is a 4-byte length, a 4-byte type and a 4-byte CRC with no data, which puts its
  // type 8 bytes before the end. This confirms that the cuts below touch nothing else.
  ASSERT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
  const SurfacePtr whole = loadPng(dir.file("whole.png"));
  ASSERT_TRUE(whole);
  // 12 removes the whole end chunk, 6 leaves its length and half of its type, and 1 leaves a CRC
  // one byte short.
  for (const std::size_t cut : {12u, 6u, 1u}) {
    const std::string name = "cut" + std::to_string(cut) + ".png";
    std::ofstream(dir.file(name), std::ios::binary) << bytes.substr(0, bytes.size() - cut);
    const SurfacePtr ours = loadPng(dir.file(name)), theirs = bySdlImage(dir.file(name));
    ASSERT_TRUE(theirs) << name;
    ASSERT_TRUE(ours) << name;
    EXPECT_TRUE(samePixels(*ours, *whole)) << name;
  }
}

TEST(PngFile, WhatIsSavedReadsBackTheSameWithEitherDecoder) {
  platform::testing::TempDir dir;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 9, 6, 32, SdlImages::kFormat));
  ASSERT_TRUE(s);
  auto* px = static_cast<std::uint32_t*>(s->pixels);
  // The factor reaches 54, and 4 * 54 = 216 still fits in a byte, so the channels never carry into
  // each other. Pixel 2 is 0x0306090c, then 0xff06090c once alpha is forced to opaque.
  for (int i = 0; i < 9 * 6; ++i) px[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1) | 0xff000000u;
  px[3] = 0x80ff0000u;  // a half-transparent red pixel keeps its alpha
  std::string error;
  ASSERT_TRUE(savePng(s.get(), dir.file("saved.png"), &error)) << error;
  const SurfacePtr ours = loadPng(dir.file("saved.png")), theirs = bySdlImage(dir.file("saved.png"));
  ASSERT_TRUE(ours);
  ASSERT_TRUE(theirs);
  EXPECT_TRUE(samePixels(*s, *ours));
  // Reading back with the other decoder catches a mistake that the game's own writer and reader
  // share and so cancel out.
  EXPECT_TRUE(samePixels(*s, *theirs));
  // The folder does not exist, so the save must fail and its message must name the file.
  EXPECT_FALSE(savePng(s.get(), dir.file("no/such/folder/x.png"), &error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

// PNG stores its integers with the highest byte first: 00 00 00 0d reads as 13. The cast to an
// unsigned byte stops values from 0x80 up being sign-extended into the higher bits. The caller
// makes sure that four bytes exist at `at`.
std::uint32_t be32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(s[at + i]);
  return v;
}

// The writer's whole file format, read back by hand: the signature, exactly IHDR, IDAT and IEND with
// their CRCs, an 8-bit RGBA header, and rows that are the pixels in R, G, B, A order behind filter 0.
TEST(PngEncoder, WritesOnlyTheThreeChunksAndUnfilteredRowsTheSameEveryTime) {
  constexpr int w = 5, h = 3, pitch = w * 4 + 8;  // a pitch wider than the row, as SDL's may be
  // The padding is filled with 0xee (238). Pixel bytes reach at most 2 * 50 + 19 * 7 + 1 = 234, so
  // padding copied into a row would show up as a wrong value.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * h), 0xee);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      pixels[static_cast<std::size_t>(y * pitch + x)] = static_cast<std::uint8_t>(y * 50 + x * 7 + 1);
  const std::string png = encodePng(pixels.data(), w, h, pitch);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::vector<std::string> types;
  std::string header, idat;
  // A chunk is its length, type, data and CRC, 12 + n bytes in all. The first starts after the
  // signature at 8; IHDR has 13 bytes of data, so the next starts at 33.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t n = be32(png, at);
    // A length running past the end stops the test here, before the CRC and data are read from
    // beyond the string.
    ASSERT_LE(at + 12 + n, png.size());
    const std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, n);
    const auto* typed = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    // The CRC covers the type and the data but not the length, hence the start at `at` + 4 and the
    // n + 4 bytes.
    EXPECT_EQ(be32(png, at + 8 + n), crc32(crc32(0, nullptr, 0), typed, n + 4)) << type;
    types.push_back(type);
    if (type == "IHDR") header = data;
    if (type == "IDAT") idat = data;
    at += 12 + n;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(be32(header, 0), static_cast<std::uint32_t>(w));
  EXPECT_EQ(be32(header, 4), static_cast<std::uint32_t>(h));
  // Bit depth 8, colour type 6 (RGBA), then zero for compression, filter method and no
  // interlacing. The explicit length keeps the zero bytes, at which a plain C string would end.
  EXPECT_EQ(header.substr(8), std::string("\x08\x06\x00\x00\x00", 5));
  std::vector<Bytef> rows(static_cast<std::size_t>(h * (1 + w * 4)));
  // Holds the buffer's capacity going in and the unpacked size coming out. Three rows of 1 + 20
  // bytes make 63, and the check below wants exactly that.
  uLongf size = static_cast<uLongf>(rows.size());
  ASSERT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(idat.data()),
                       static_cast<uLong>(idat.size())),
            Z_OK);
  ASSERT_EQ(size, rows.size());
  for (int y = 0; y < h; ++y) {
    const Bytef* row = &rows[static_cast<std::size_t>(y * (1 + w * 4))];
    EXPECT_EQ(row[0], 0) << "row " << y << " is filtered";
    for (int x = 0; x < w; ++x) {
      // Source pixels lie in memory as B, G, R, A and are found by the pitch; the unpacked rows
      // are R, G, B, A, 21 bytes apart, with the filter byte first.
      const std::uint8_t* bgra = &pixels[static_cast<std::size_t>(y * pitch + x * 4)];
      const Bytef* rgba = row + 1 + x * 4;
      EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}),
                (std::vector<int>{bgra[2], bgra[1], bgra[0], bgra[3]}))
          << x << ", " << y;
    }
  }
  EXPECT_EQ(encodePng(pixels.data(), w, h, pitch), png);
  // A picture without width gives an empty string, not a PNG with no pixels.
  EXPECT_EQ(encodePng(pixels.data(), 0, h, pitch), "");
}

}  // namespace
}  // namespace engine::sdl
