// Runs the recipes on a pool of threads and writes their files, skipping the ones that are unchanged.
#pragma once

#include <string>
#include <vector>

#include "core/payload.h"

namespace assets {

struct RunOptions {
  std::string outDir;
  std::string cachePath;  // empty: no cache, every file is encoded again
  unsigned jobs = 0;      // 0: one per hardware thread
};

struct RunReport {
  int encoded = 0;  // payloads encoded (cache misses)
  int written = 0;  // files whose bytes changed on disk
  int removed = 0;  // stale assets in the folder that the manifest no longer names
  std::vector<std::string> errors;
};

// Each recipe is made, hashed and, unless the cache shows the same input already produced the file
// on disk, encoded and written if its bytes differ. A name may lead into a sub-folder ("2x/a.png").
// Asset files in outDir and those sub-folders that no recipe names are removed, so they hold
// exactly the recipes' files. Output does not depend on the number of threads.
RunReport runRecipes(const std::vector<Recipe>& recipes, const RunOptions& options);

}  // namespace assets
