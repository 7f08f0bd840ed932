// Decoding ahead on worker threads.
#include "engine/sdl/image_prefetch.h"

#include <algorithm>

#include "engine/sdl/png_file.h"

namespace engine::sdl {

ImagePrefetch::ImagePrefetch(std::vector<std::string> paths, unsigned threads) {
  items_.reserve(paths.size());
  for (std::string& p : paths) items_.push_back(Item{std::move(p), nullptr});
  const std::size_t n = std::min<std::size_t>(std::max(threads, 1u), items_.size());
  for (std::size_t i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
}

ImagePrefetch::~ImagePrefetch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& t : workers_) t.join();
}

unsigned ImagePrefetch::defaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void ImagePrefetch::work() {
  for (;;) {
    std::size_t i;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Items the game thread took before any worker started them, it decodes itself.
      while (next_ < items_.size() && items_[next_].taken) ++next_;
      if (stopping_ || next_ == items_.size()) break;
      i = next_++;
    }
    // The item's path is not touched by anyone else until it is done.
    SurfacePtr s = loadPng(items_[i].path);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      items_[i].surface = std::move(s);
      items_[i].done = true;
    }
    decoded_.notify_all();
  }
  SDL_TLSCleanup();  // SDL's per-thread error buffer would outlive the thread otherwise
}

std::optional<SurfacePtr> ImagePrefetch::take(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const Item& item) { return !item.taken && item.path == path; });
  if (it == items_.end()) return std::nullopt;
  it->taken = true;
  // An item no worker has started yet is decoded here rather than waited for.
  if (it - items_.begin() >= static_cast<std::ptrdiff_t>(next_)) {
    lock.unlock();
    return loadPng(path);
  }
  decoded_.wait(lock, [&] { return it->done; });
  return std::move(it->surface);
}

}  // namespace engine::sdl
