// Pictures decoded ahead, on worker threads, while the game thread does something else (the shell:
// while it opens the window and its GL context; the session: while a screen idles, the pictures of
// the screens that can open next). Only decoding runs on the workers: what is decoded is handed to
// the game thread whole, through take() or takeDecoded(), and becomes a texture there.
//
// Rules: the pictures wanted are decoded in the order they were asked for, each at most once; what
// is decoded waits here until the game thread takes it, and the workers start no new picture while
// that holds more than `heldBytes` (so that memory stays bounded when nobody takes). want(), take()
// and takeDecoded() are called from one thread, the game's. Needs threads: the browser build, which
// has none, makes no prefetch.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

class ImagePrefetch {
 public:
  // Decoded pictures held for the game thread at most, before the workers wait for it to take some.
  static constexpr std::size_t kDefaultHeldBytes = std::size_t{48} << 20;

  // Starts decoding `paths` in their order on `threads` workers (at least one). Each path is decoded
  // as SdlImages would decode it, failures included.
  ImagePrefetch(std::vector<std::string> paths, unsigned threads, std::size_t heldBytes = kDefaultHeldBytes);
  ~ImagePrefetch();  // waits for the workers (a decode under way is finished, the rest not started)
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // From now on the pictures wanted are `paths`, in their order: those asked for before and not
  // started yet are dropped unless named again; a path started, decoded or handed over already is
  // not decoded again.
  void want(std::vector<std::string> paths);
  // The decoded picture of `path` (null: it does not decode), waiting for its decode to end; nothing
  // when `path` was not asked for, or was taken already.
  std::optional<SurfacePtr> take(const std::string& path);
  struct Decoded {
    std::string path;
    SurfacePtr surface;  // null: the file does not decode
  };
  // Every picture decoded and not taken yet, in the order their decodes ended; never waits.
  std::vector<Decoded> takeDecoded();
  // Pictures asked for and not handed over yet (waiting, being decoded, or decoded).
  std::size_t pending() const;
  // Decodes run so far (each path at most once).
  std::size_t decodes() const;
  // How many workers a prefetch should use here: one core stays with the game thread.
  static unsigned defaultThreads();

 private:
  void work();
  void startWorkers();

  struct Item {
    std::string path;
    SurfacePtr surface;
    std::size_t bytes = 0;
    bool started = false, done = false, taken = false;
  };
  // Items in the order they are to be started, one per path; taken ones stay until want() is
  // called again (and, while a worker decodes them, until that is done).
  std::vector<Item> items_;
  std::size_t heldLimit_, held_ = 0, decodes_ = 0;
  unsigned threads_;
  bool stopping_ = false;
  mutable std::mutex mutex_;
  std::condition_variable decoded_, work_;
  std::vector<std::thread> workers_;
};

}  // namespace engine::sdl
