// Keeps the ALSA library's own error lines off standard error.
#pragma once

namespace platform {

// With no sound card, ALSA prints a screenful of lines of its own before SDL gives up on it; the
// audio service then says once that the game goes on in silence. Call before the audio opens; does
// nothing where ALSA is not installed.
void quietAlsa();

}  // namespace platform
