// The catalog's bookkeeping; the recipes themselves live in the art, audio and particle modules.
#include "core/catalog.h"

#include "core/manifest.h"

namespace assets {

void Catalog::add(std::string name, std::function<Payload()> make) {
  recipes_.push_back({std::move(name), std::move(make)});
}

void Catalog::addFamily(const std::string& pattern, int first, int last,
                        const std::function<Payload(int)>& make) {
  for (int n = first; n <= last; ++n) add(expandPattern(pattern, n), [make, n] { return make(n); });
}

}  // namespace assets
