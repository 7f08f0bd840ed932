// Process-wide settings the shell makes once at start-up, before any window or thread exists.
#pragma once

namespace platform {

// Holds the C library's heap steady across frames. GL drivers (Mesa's among them) allocate and free
// large per-draw buffers every frame; with glibc's default, adaptive thresholds, those blocks are
// mapped and unmapped, or the heap top trimmed and grown back, each frame, which costs system calls
// and page faults on every draw. Fixed thresholds keep freed memory in the process for reuse: the
// cost is that the heap stays at its high-water mark (a few megabytes for the driver's buffers).
void applyProcessSettings();

}  // namespace platform
