// MP3 encoding through libmp3lame.
#include "audio/mp3.h"

#include <lame.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace assets {
namespace {
// Turns a Sound's float samples into a complete constant-bitrate MP3 held in a string. One LAME
// handle is configured, fed the samples in chunks and flushed, and is closed by its unique_ptr on
// every exit, throws included. The order is fixed: settings go in before lame_init_params, and the
// tag frame is fetched only after the flush.
struct LameDeleter {
  void operator()(lame_global_flags* g) const { lame_close(g); }
};
}  // namespace

std::string encodeMp3(const Sound& s) {
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) throw std::runtime_error("lame_init failed");
  lame_global_flags* g = lame.get();
  lame_set_in_samplerate(g, s.rate);
  lame_set_out_samplerate(g, s.rate);
  lame_set_num_channels(g, s.channels);
  lame_set_mode(g, s.channels == 1 ? MONO : JOINT_STEREO);
  // An average bit rate rather than a constant one: the tag frame of a constant-rate file is a frame
  // of that rate, too small below 56 kbit/s to hold the tag, while an average-rate file writes it in
  // a frame of its own size. Quiet stretches also take fewer bits.
  lame_set_VBR(g, vbr_abr);
  lame_set_VBR_mean_bitrate_kbps(g, s.mp3.kbps);
  lame_set_lowpassfreq(g, s.mp3.lowpassHz);
  lame_set_quality(g, 2);
  // The tag frame carries the encoder delay and padding, which decoders use to play gaplessly.
  lame_set_bWriteVbrTag(g, 1);
  lame_set_write_id3tag_automatic(g, 0);
  if (lame_init_params(g) < 0) throw std::runtime_error("lame_init_params failed");

  std::string out;
  const int frames = int(s.samples.size()) / s.channels;
  const int kChunk = 8192;
  std::vector<unsigned char> buf(std::size_t(1.25 * kChunk + 7200));
  for (int at = 0; at < frames; at += kChunk) {
    int n = std::min(kChunk, frames - at);
    const float* p = s.samples.data() + std::size_t(at) * s.channels;
    int got = s.channels == 1
                  ? lame_encode_buffer_ieee_float(g, p, p, n, buf.data(), int(buf.size()))
                  : lame_encode_buffer_interleaved_ieee_float(g, p, n, buf.data(), int(buf.size()));
    if (got < 0) throw std::runtime_error("lame encoding failed");
    out.append(reinterpret_cast<char*>(buf.data()), std::size_t(got));
  }
  int got = lame_encode_flush(g, buf.data(), int(buf.size()));
  if (got < 0) throw std::runtime_error("lame flush failed");
  out.append(reinterpret_cast<char*>(buf.data()), std::size_t(got));
  // The first frame was a placeholder for the tag; now that the totals are known, fill it in.
  std::vector<unsigned char> tag(8192);
  std::size_t tagSize = lame_get_lametag_frame(g, tag.data(), tag.size());
  if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("no LAME tag frame");
  out.replace(0, tagSize, reinterpret_cast<char*>(tag.data()), tagSize);
  return out;
}

}  // namespace assets
