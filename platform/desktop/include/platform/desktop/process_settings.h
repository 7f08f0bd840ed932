// Process-wide settings the shell makes once at start-up, before any window or thread exists.
#pragma once

namespace platform {

// Holds the C library's heap steady across frames. GL drivers (Mesa's among them) allocate and free
// large per-draw buffers every frame; with glibc's default, adaptive thresholds, those blocks are
// mapped and unmapped, or the heap top trimmed and grown back, each frame, which costs system calls
// and page faults on every draw. Fixed thresholds keep freed memory in the process for reuse: the
// cost is that the heap stays at its high-water mark (a few megabytes for the driver's buffers).
//
// Keeps SDL from forking a helper for the desktop bus. Where no session bus is known (no
// DBUS_SESSION_BUS_ADDRESS and no socket at $XDG_RUNTIME_DIR/bus: xvfb-run, a bare console), the
// bus library "autolaunches" one by forking the game and reading the child's answer from a pipe, as
// SDL's video starts. The game is threaded by then (pictures are decoded ahead while the window
// opens), and a fork of a threaded process can deadlock in the child before it reaches exec, which
// left the game blocked in that read for good. The address "disabled:" says there is no bus: SDL
// then goes without what it would ask of one (its screensaver and input-method requests).
void applyProcessSettings();

// What applyProcessSettings does to the bus address, on its own (for tests): sets
// DBUS_SESSION_BUS_ADDRESS to "disabled:" when it is unset and $XDG_RUNTIME_DIR/bus is no socket;
// true when it did.
bool disableBusAutolaunch();

}  // namespace platform
