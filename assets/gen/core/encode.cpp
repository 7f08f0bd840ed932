// Turns a payload into the bytes of its file: PNG through libpng, MP3 through LAME, text as it is.
#include "core/encode.h"

#include <stdexcept>

#include "audio/mp3.h"
#include "core/hash.h"
#include "core/png_encoder.h"

namespace assets {
namespace {

// Bump when an encoder setting changes, so that the cache does not keep files made the old way.
constexpr std::string_view kEncoderVersion = "png10 mp3-2 text1";

}  // namespace

std::uint64_t fingerprint(const Payload& payload) {
  Hash64 h;
  h.add(kEncoderVersion).add(paletteEncodingEnabled() ? "palette" : "full colour");
  if (const auto* s = std::get_if<Surface>(&payload)) {
    cairo_surface_t* surf = s->get();
    cairo_surface_flush(surf);
    int w = cairo_image_surface_get_width(surf), hgt = cairo_image_surface_get_height(surf);
    int stride = cairo_image_surface_get_stride(surf);
    h.add("png").add(&w, sizeof w).add(&hgt, sizeof hgt);
    h.add(cairo_image_surface_get_data(surf), static_cast<std::size_t>(stride) * hgt);
  } else if (const auto* snd = std::get_if<Sound>(&payload)) {
    h.add("mp3").add(&snd->rate, sizeof snd->rate).add(&snd->channels, sizeof snd->channels);
    h.add(&snd->mp3.kbps, sizeof snd->mp3.kbps).add(&snd->mp3.lowpassHz, sizeof snd->mp3.lowpassHz);
    h.add(snd->samples.data(), snd->samples.size() * sizeof(float));
  } else {
    h.add("text").add(std::get<Text>(payload).bytes);
  }
  return h.value();
}

std::string encodePayload(const Payload& payload) {
  if (const auto* s = std::get_if<Surface>(&payload)) return encodePng(s->get());
  if (const auto* snd = std::get_if<Sound>(&payload)) return encodeMp3(*snd);
  return std::get<Text>(payload).bytes;
}

}  // namespace assets
