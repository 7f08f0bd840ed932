// The catalog's bookkeeping; the recipes themselves live in the art, audio and particle modules.
#include "art/canvas.h"
#include "core/catalog.h"
#include "core/manifest.h"

namespace assets {

// The twin first: it is the slower of the two, and the pool takes recipes in order.
Catalog::Catalog(bool doubleSize) : scales_(doubleSize ? std::vector<int>{2, 1} : std::vector<int>{1}) {}

void Catalog::add(std::string name, std::function<Payload()> make) {
  recipes_.push_back({std::move(name), std::move(make)});
}

void Catalog::addFamily(const std::string& pattern, int first, int last,
                        const std::function<Payload(int)>& make) {
  for (int n = first; n <= last; ++n) add(expandPattern(pattern, n), [make, n] { return make(n); });
}

void Catalog::addPicture(const std::string& name, const std::function<Payload(int)>& make) {
  for (int scale : scales_)
    recipes_.push_back({scaledName(name, scale), [make, scale] { return make(scale); }, scale});
}

void Catalog::addPictureFamily(const std::string& pattern, int first, int last,
                               const std::function<Payload(int, int)>& make) {
  for (int n = first; n <= last; ++n)
    addPicture(expandPattern(pattern, n), [make, n](int scale) { return make(n, scale); });
}

void Catalog::addPicture(const std::string& name, int w, int h, std::function<void(cairo_t*)> draw, double cx,
                         double cy) {
  addPicture(name, [w, h, draw = std::move(draw), cx, cy](int scale) -> Payload {
    Canvas canvas(w, h, {cx, cy}, scale);
    draw(canvas.cr());
    return canvas.finish();
  });
}

}  // namespace assets
