// Decodes an MP3 through libmp3lame's decoder.
#include "mp3_probe.h"

#include <lame.h>

#include <algorithm>

namespace assets::test {

bool startsWithFrameSync(const std::string& b) {
  std::size_t at = 0;
  if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
    at = 10 + ((std::size_t(b[6] & 0x7f) << 21) | (std::size_t(b[7] & 0x7f) << 14) |
               (std::size_t(b[8] & 0x7f) << 7) | std::size_t(b[9] & 0x7f));
  }
  return b.size() > at + 1 && static_cast<unsigned char>(b[at]) == 0xff &&
         (static_cast<unsigned char>(b[at + 1]) & 0xe0) == 0xe0;
}

Decoded decodeMp3(const std::string& bytes) {
  Decoded d;
  hip_t hip = hip_decode_init();
  if (!hip) {
    d.error = "no decoder";
    return d;
  }
  std::vector<short> left(1152 * 4), right(1152 * 4);
  mp3data_struct info{};
  int delay = -1, padding = -1;
  auto append = [&](int n) {
    for (int i = 0; i < n; ++i) {
      d.samples.push_back(left[std::size_t(i)] / 32768.0f);
      if (d.channels == 2) d.samples.push_back(right[std::size_t(i)] / 32768.0f);
    }
  };
  // The decoder hands out at most one frame per call and can drop one when a single feed completes
  // two, so it is fed in pieces smaller than any frame and drained after each piece.
  const std::size_t kPiece = 64;
  for (std::size_t at = 0; at < bytes.size() && d.error.empty(); at += kPiece) {
    auto* p = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data() + at));
    std::size_t len = std::min(kPiece, bytes.size() - at);
    for (int n = hip_decode1_headersB(hip, p, len, left.data(), right.data(), &info, &delay, &padding);
         n != 0;
         n = hip_decode1_headersB(hip, nullptr, 0, left.data(), right.data(), &info, &delay, &padding)) {
      if (n < 0) {
        d.error = "decoding failed";
        break;
      }
      if (info.header_parsed) {
        d.rate = info.samplerate;
        d.channels = info.stereo;
      }
      append(n);
    }
  }
  hip_decode_exit(hip);
  if (d.error.empty() && d.samples.empty()) d.error = "no audio frames";
  // The decoder adds 529 samples of its own delay in front of the encoder's.
  constexpr int kDecoderDelay = 529;
  if (d.error.empty() && delay >= 0 && padding >= 0 && d.channels > 0) {
    d.tagged = true;
    std::size_t front = std::size_t(delay + kDecoderDelay) * std::size_t(d.channels);
    std::size_t back = std::size_t(std::max(0, padding - kDecoderDelay)) * std::size_t(d.channels);
    if (front + back < d.samples.size()) {
      d.samples.erase(d.samples.end() - long(back), d.samples.end());
      d.samples.erase(d.samples.begin(), d.samples.begin() + long(front));
    }
  }
  return d;
}

}  // namespace assets::test
