// Decoding ahead on worker threads.
#include "engine/sdl/image_prefetch.h"

#include <algorithm>

#include "engine/sdl/png_file.h"

namespace engine::sdl {

namespace {
std::size_t bytesOf(const SurfacePtr& s) {
  return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
}
}  // namespace

ImagePrefetch::ImagePrefetch(std::vector<std::string> paths, unsigned threads, std::size_t heldBytes)
    : heldLimit_(heldBytes), threads_(std::max(threads, 1u)) {
  want(std::move(paths));
}

ImagePrefetch::~ImagePrefetch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& t : workers_) t.join();
}

unsigned ImagePrefetch::defaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void ImagePrefetch::want(std::vector<std::string> paths) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Items a worker or the game thread has started keep their place (a worker holds on to its
    // item); the waiting ones are ordered anew, and dropped when no longer named.
    std::vector<Item> waiting;
    std::vector<Item> kept;
    kept.reserve(items_.size() + paths.size());
    for (Item& item : items_) {
      if (item.taken && item.done) continue;  // the game thread's now: it knows whether it still holds it
      (item.started ? kept : waiting).push_back(std::move(item));
    }
    for (std::string& p : paths) {
      if (std::any_of(kept.begin(), kept.end(), [&](const Item& i) { return i.path == p; })) continue;
      auto w = std::find_if(waiting.begin(), waiting.end(), [&](const Item& i) { return i.path == p; });
      if (w != waiting.end()) {
        kept.push_back(std::move(*w));
        waiting.erase(w);
      } else {
        Item fresh;
        fresh.path = std::move(p);
        kept.push_back(std::move(fresh));
      }
    }
    items_ = std::move(kept);
    // Items move in the vector: workers find theirs again by path (see work()).
    if (workers_.empty()) startWorkers();
  }
  work_.notify_all();
}

void ImagePrefetch::startWorkers() {
  for (unsigned i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
}

void ImagePrefetch::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto next = items_.end();
    work_.wait(lock, [&] {
      if (stopping_) return true;
      if (held_ >= heldLimit_) return false;
      next = std::find_if(items_.begin(), items_.end(), [](const Item& i) { return !i.started; });
      return next != items_.end();
    });
    if (stopping_) break;
    next->started = true;
    const std::string path = next->path;
    lock.unlock();
    SurfacePtr s = loadPng(path);
    lock.lock();
    // want() may have moved the item meanwhile, never dropped it (it is started).
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const Item& i) { return i.started && !i.done && i.path == path; });
    ++decodes_;
    it->bytes = bytesOf(s);
    it->surface = std::move(s);
    it->done = true;
    if (!it->taken) held_ += it->bytes;
    decoded_.notify_all();
  }
  lock.unlock();
  SDL_TLSCleanup();  // SDL's per-thread error buffer would outlive the thread otherwise
}

std::optional<SurfacePtr> ImagePrefetch::take(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const Item& item) { return !item.taken && item.path == path; });
  if (it == items_.end()) return std::nullopt;
  it->taken = true;
  // An item no worker has started yet is decoded here rather than waited for.
  if (!it->started) {
    it->started = it->done = true;
    ++decodes_;
    lock.unlock();
    return loadPng(path);
  }
  // Workers do not move items and want() is the game thread's, as this is: the item is found again
  // by its path, which no other item has.
  auto mine = [&] {
    return std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.path == path; });
  };
  const bool decodedAlready = it->done;
  decoded_.wait(lock, [&] { return mine()->done; });
  SurfacePtr s = std::move(mine()->surface);
  if (!decodedAlready) return s;  // taken before it was done: it never counted as held
  held_ -= mine()->bytes;
  lock.unlock();
  work_.notify_all();
  return s;
}

std::vector<ImagePrefetch::Decoded> ImagePrefetch::takeDecoded() {
  std::vector<Decoded> out;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Item& item : items_) {
      if (!item.done || item.taken) continue;
      item.taken = true;
      held_ -= item.bytes;
      out.push_back(Decoded{item.path, std::move(item.surface)});
    }
  }
  if (!out.empty()) work_.notify_all();
  return out;
}

std::size_t ImagePrefetch::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](const Item& i) { return !i.taken; }));
}

std::size_t ImagePrefetch::decodes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return decodes_;
}

}  // namespace engine::sdl
