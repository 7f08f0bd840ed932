// The first bytes of sound files: what a decoder would take, and what it would refuse.
#include "engine/sound_header.h"

#include <gtest/gtest.h>

#include <string>

namespace enginetest {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(SoundHeader, TakesWhatTheMixerDecodesAndRefusesTheRest) {
  const std::string frame = bytes({0xff, 0xfb, 0x90, 0x64});  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
  const std::string tag = bytes({'I', 'D', '3', 4, 0, 0, 0, 0, 0, 3}) + "abc";  // a tag of 3 bytes
  const struct {
    const char* what;
    std::string data;
    bool decodable;
  } cases[] = {
      {"a frame", frame, true},
      {"a frame cut after its header", frame.substr(0, 4), true},
      {"a tag, then a frame", tag + frame, true},
      {"a tag with a footer, then a frame",
       bytes({'I', 'D', '3', 4, 0, 0x10, 0, 0, 0, 0}) + std::string(10, 'f') + frame, true},
      {"MPEG-2.5 layer II", bytes({0xff, 0xe4, 0x50, 0}), true},
      {"RIFF WAVE", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), true},
      {"AIFF",
       std::string("FORM\0\0\0\x10"
                   "AIFF",
                   12),
       true},
      {"Ogg", "OggS\0\x02", true},
      {"FLAC", "fLaC\0\0\0\x22", true},
      {"empty", "", false},
      {"text", "this is not a sound", false},
      {"a tag alone", tag, false},
      {"a tag whose size is not 7-bit", bytes({'I', 'D', '3', 4, 0, 0, 0x80, 0, 0, 0}) + frame, false},
      {"a tag that says it is longer than the file", bytes({'I', 'D', '3', 4, 0, 0, 0, 0, 0x7f, 0}) + frame,
       false},
      {"sync with a reserved version", bytes({0xff, 0xeb, 0x90, 0}), false},
      {"sync with a reserved layer", bytes({0xff, 0xf9, 0x90, 0}), false},
      {"a bad bitrate", bytes({0xff, 0xfb, 0xf0, 0}), false},
      {"a reserved sample rate", bytes({0xff, 0xfb, 0x9c, 0}), false},
      {"a frame not at the start", "x" + frame, false},
      {"RIFF that is not WAVE", std::string("RIFF\0\0\0\0AVI LIST", 16), false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::soundLooksDecodable(c.data), c.decodable) << c.what;
}

}  // namespace
}  // namespace enginetest
