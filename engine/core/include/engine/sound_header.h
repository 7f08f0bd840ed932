// Whether a sound file's first bytes are what a decoder looks for before it decodes: headless runs,
// which decode nothing, report the same undecodable sounds as the window does.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Sound files longer than this are not looked at (and not played): the game's longest, its music,
// is under 400 KB.
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{32} << 20;

// True for an MPEG audio frame header at the start or right after an ID3v2 tag, and for the
// signatures of the other formats the mixer reads (RIFF WAVE, AIFF, Ogg, FLAC). A file cut short
// after its first frame passes (the decoder plays what there is); noise, text and a tag with no
// frame behind it do not.
bool soundLooksDecodable(std::string_view bytes);

}  // namespace engine
