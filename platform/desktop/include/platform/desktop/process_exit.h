// Ending the process once a run is over, without taking down what the system takes down anyway.
#pragma once

namespace platform {

// Flushes standard output and error and ends the process with `code`, running no destructor and no
// exit handler. The run's own files must be written and closed before. What is left open is the
// system's to reclaim: the window and the display connection, the GL context, the audio device.
// Closing those by hand costs more than the whole teardown of the game: SDL waits out three mixer
// buffers (about 35 ms at 512 frames) before an audio device closes, and Mesa joins its driver
// threads. In a sanitizer build the leak check that would have run at exit runs first, so leaks are
// still found (what the caller still holds is reachable from its stack, as it should be).
[[noreturn]] void endProcess(int code);

}  // namespace platform
