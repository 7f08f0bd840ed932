// Pictures decoded ahead, on worker threads, while the game thread does something else (the shell:
// while it opens the window and its GL context). Only decoding runs on the workers: what is decoded
// is handed to the game thread whole, through take(), and becomes a texture there.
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
  // Starts decoding `paths` in their order on `threads` workers (at least one). Each path is decoded
  // as SdlImages would decode it, failures included.
  ImagePrefetch(std::vector<std::string> paths, unsigned threads);
  ~ImagePrefetch();  // waits for the workers (a decode under way is finished, the rest not started)
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // The decoded picture of `path` (null: it does not decode), waiting for its decode to end; nothing
  // when `path` was not asked for, or was taken already.
  std::optional<SurfacePtr> take(const std::string& path);
  // How many workers a prefetch should use here: one core stays with the game thread.
  static unsigned defaultThreads();

 private:
  void work();

  struct Item {
    std::string path;
    SurfacePtr surface;
    bool done = false, taken = false;
  };
  std::vector<Item> items_;
  std::size_t next_ = 0;  // the next item a worker starts
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<std::thread> workers_;
};

}  // namespace engine::sdl
