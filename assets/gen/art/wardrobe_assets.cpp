// Recipes of the dress-up wardrobe: one table row per family, drawn in dress-up grid coordinates.
#include "art/drums.h"
#include "art/overlay_canvas.h"
#include "art/register.h"
#include "art/wardrobe.h"

namespace assets {
namespace {

struct WardrobeFamily {
  const char* pattern;
  int count;
  Box box;  // grid
  void (*draw)(cairo_t*, int);
};

const WardrobeFamily kFamilies[] = {
    {"usedress%d.png", kDressCount, {70, 76, 400, 500}, drawDress},
    {"usedrum%d.png", kWardrobeDrumCount, {530, 96, 850, 440}, drawWardrobeDrum},
    {"useshoes%d.png", kShoeCount, {166, 32, 300, 146}, drawShoes},
    {"usebraclet%d.png", kBraceletCount, {112, 386, 346, 440}, drawBracelets},
};

}  // namespace

void registerWardrobeAssets(Catalog& c) {
  for (const WardrobeFamily& f : kFamilies) {
    c.addPictureFamily(f.pattern, 1, f.count, [&f](int n, int scale) -> Payload {
      Canvas canvas = overlayCanvas(placementOf(f.pattern), f.box, scale);
      f.draw(canvas.cr(), n);
      return canvas.finish();
    });
  }
}

}  // namespace assets
