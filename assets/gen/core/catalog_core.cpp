// The catalog's bookkeeping; the recipes themselves live in the art, audio and particle modules.
#include "art/canvas.h"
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

void Catalog::addPicture(std::string name, int w, int h, std::function<void(cairo_t*)> draw, double cx,
                         double cy) {
  add(std::move(name), [w, h, draw = std::move(draw), cx, cy]() -> Payload {
    Canvas canvas(w, h, {cx, cy});
    draw(canvas.cr());
    return canvas.finish();
  });
}

}  // namespace assets
