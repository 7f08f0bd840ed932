// Runs the recipes on a pool of threads; a cache of input fingerprints skips re-encoding.
#include "core/runner.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "core/encode.h"
#include "core/file_io.h"
#include "core/hash.h"

namespace assets {
namespace fs = std::filesystem;
namespace {

// Creates the output folders, then lets the calling thread and a pool take recipes one by one from
// a shared counter. Each recipe is made and fingerprinted; when the old cache and the file on disk
// both agree, encoding is skipped, otherwise it is encoded and written if its bytes changed. After
// the threads join, leftover asset files are removed and the new cache is saved. The threads share
// the report and the new cache under one mutex; the old cache is only read.
struct CacheEntry {
  std::uint64_t input = 0, output = 0;
};

// One line per file: input fingerprint, output hash, name (last, as names may hold spaces).
std::map<std::string, CacheEntry> loadCache(const std::string& path) {
  std::map<std::string, CacheEntry> cache;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    CacheEntry e;
    std::string name;
    if (!(s >> std::hex >> e.input >> e.output)) continue;
    // Drops the one space after the hashes, so that getline takes the rest as the name: "1f a0
    // hairstyle (1).mp3" gives 31, 160 and "hairstyle (1).mp3".
    s.get();
    std::getline(s, name);
    if (!name.empty()) cache[name] = e;
  }
  return cache;
}

void saveCache(const std::string& path, const std::map<std::string, CacheEntry>& cache) {
  std::ostringstream out;
  for (const auto& [name, e] : cache) out << std::hex << e.input << ' ' << e.output << ' ' << name << '\n';
  writeFileAtomically(path, out.str());
}

std::uint64_t hashBytes(const std::string& bytes) {
  return Hash64().add(bytes).value();
}

}  // namespace

RunReport runRecipes(const std::vector<Recipe>& recipes, const RunOptions& options) {
  RunReport report;
  // The asset folder and its sub-folders (2x/), made before the threads start.
  std::set<fs::path> folders;
  for (const auto& r : recipes) folders.insert((fs::path(options.outDir) / r.name).parent_path());
  if (folders.empty()) folders.insert(options.outDir);
  for (const fs::path& folder : folders) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      report.errors.push_back(folder.string() + ": " + ec.message());
      return report;
    }
  }
  const auto oldCache =
      options.cachePath.empty() ? std::map<std::string, CacheEntry>{} : loadCache(options.cachePath);
  std::map<std::string, CacheEntry> newCache;
  std::mutex mutex;  // guards report and newCache
  std::atomic<std::size_t> next{0};

  auto work = [&] {
    // fetch_add hands each index to one thread: with 3 recipes and 2 threads, 0 to 2 are shared
    // out and each thread stops when it draws 3 or more.
    for (std::size_t i; (i = next.fetch_add(1)) < recipes.size();) {
      const Recipe& r = recipes[i];
      const std::string path = (fs::path(options.outDir) / r.name).string();
      try {
        Payload payload = r.make();
        CacheEntry entry{fingerprint(payload), 0};
        std::optional<std::string> onDisk = readFile(path);
        auto old = oldCache.find(r.name);
        bool encoded = false, written = false;
        // The file on disk is hashed too, so one that was changed or damaged since the cache was
        // saved is encoded again.
        if (old != oldCache.end() && old->second.input == entry.input && onDisk &&
            hashBytes(*onDisk) == old->second.output) {
          entry.output = old->second.output;  // same input made this very file before
        } else {
          std::string bytes = encodePayload(payload);
          encoded = true;
          entry.output = hashBytes(bytes);
          if (!onDisk || *onDisk != bytes) {
            if (!writeFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path);
            written = true;
          }
        }
        std::lock_guard lock(mutex);
        newCache[r.name] = entry;
        report.encoded += encoded;
        report.written += written;
      } catch (const std::exception& e) {
        // A failed recipe gets no entry in newCache, so the next run encodes it again; the other
        // recipes carry on.
        std::lock_guard lock(mutex);
        report.errors.push_back(r.name + ": " + e.what());
      }
    }
  };
  unsigned n = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  // No more threads than recipes: 8 jobs and 3 recipes give n = 3, the calling thread and two from
  // the pool.
  n = std::min<unsigned>(n, static_cast<unsigned>(std::max<std::size_t>(1, recipes.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  // Only asset files are pruned: the folder may also hold the build system's own files.
  std::set<fs::path> wanted;
  std::set<std::string> kinds = {".tmp"};
  for (const auto& r : recipes) {
    wanted.insert(fs::path(options.outDir) / r.name);
    kinds.insert(fs::path(r.name).extension().string());
  }
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(folder, ec)) {
      // Paths are compared by their spelling, which matches because folder comes from the same
      // outDir / name join as the wanted paths.
      if (f.is_regular_file() && kinds.count(f.path().extension().string()) && !wanted.count(f.path())) {
        fs::remove(f.path(), ec);
        ++report.removed;
      }
    }
  }
  if (!options.cachePath.empty()) saveCache(options.cachePath, newCache);
  // Threads may fail in any order; sorting keeps the list independent of their timing.
  std::sort(report.errors.begin(), report.errors.end());
  return report;
}

}  // namespace assets
