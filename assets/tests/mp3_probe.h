// Decodes an MP3 file for the tests, trimming the encoder's delay and padding as a gapless
// player does (from the LAME tag), so that the samples line up with what was encoded.
#pragma once

#include <string>
#include <vector>

namespace assets::test {

struct Decoded {
  int rate = 0, channels = 0;
  std::vector<float> samples;  // interleaved
  bool tagged = false;         // the LAME tag gave the delay and padding
  std::string error;           // empty when it decoded
  double seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
};

Decoded decodeMp3(const std::string& bytes);
// True when the bytes start (after any ID3v2 tag) with an MPEG audio frame sync.
bool startsWithFrameSync(const std::string& bytes);

}  // namespace assets::test
