// Recipes of the face layers of both studios: one table row per family, each drawn in the face
// frame of its studio on a canvas centred where the scene places it.
#include <functional>

#include "art/face_geometry.h"
#include "art/face_parts.h"
#include "art/girls.h"
#include "art/hair.h"
#include "art/overlay_canvas.h"
#include "art/register.h"

namespace assets {
namespace {

// Content of each family in face space.
constexpr Box kEyesBox{-150, -14, 150, 126};
// Boxes read left, bottom, right, top with y up, and are symmetric in x because both halves of the
// face go on one canvas. In the dress-up frame (origin 230, 590, scale 0.5) this one covers x 155
// to 305 and y 583 to 653.
constexpr Box kBrowsBox{-125, 62, 125, 122};
constexpr Box kCheeksBox{-148, -88, 148, -16};
constexpr Box kLipsBox{-46, -126, 46, -70};
// The ears centre on y = -47, so the box runs much further down than up to leave room for hanging
// earrings.
constexpr Box kEarsBox{-178, -146, 178, -44};
// Must hold the longest style: the mermaid curtains dip to about -351 and their outline adds 4,
// just inside -362. A longer style needs a larger box.
constexpr Box kHairBox{-300, -362, 300, 336};

struct FaceFamily {
  const char* pattern;
  int first, last;  // a plain name when first == last == -1
  bool dressup;
  Box box;
  // Called with the context already in face space. Plain names receive -1, so their lambdas ignore
  // the number and pass 0 where a painter wants its neutral variant.
  std::function<void(cairo_t*, int)> draw;
};

// Needs static lifetime, since the registered callbacks hold references to these rows.
const FaceFamily kFamilies[] = {
    {"white_eyes.png", -1, -1, false, kEyesBox, [](cairo_t* cr, int) { face::drawWhites(cr); }},
    {"makeup_iball.png", -1, -1, false, kEyesBox, [](cairo_t* cr, int) { face::drawIris(cr, 0); }},
    {"useiball%d.png", 1, face::kIrisCount, false, kEyesBox, face::drawIris},
    {"useeyeline%d.png", 1, face::kLinerCount, false, kEyesBox, face::drawLiner},
    {"usemakara%d.png", 1, face::kLashCount, false, kEyesBox, face::drawLashes},
    {"useeyeshadow%d.png", 1, face::kShadowCount, false, kEyesBox, face::drawShadow},
    {"makeup_eyebrow.png", -1, -1, false, kBrowsBox, [](cairo_t* cr, int) { face::drawBrows(cr, 0); }},
    {"useeyebrow%d.png", 1, face::kBrowCount, false, kBrowsBox, face::drawBrows},
    {"useblusher%d.png", 1, face::kBlushCount, false, kCheeksBox, face::drawBlush},
    {"lipsback.png", -1, -1, false, kLipsBox, [](cairo_t* cr, int) { face::drawLipsBack(cr); }},
    {"uselips%d.png", 1, face::kLipsCount, false, kLipsBox, face::drawLips},
    {"usehair%d.png", 1, kHairCount, false, kHairBox, drawHair},
    {"useearing%d.png", 1, face::kEarringCount, false, kEarsBox, face::drawEarrings},
    // The dress-up studio shows the same makeup on the small face; number 0 is "nothing chosen".
    {"dreswhite_eyes.png", -1, -1, true, kEyesBox, [](cairo_t* cr, int) { face::drawWhites(cr); }},
    {"dmeyeball%d.png", 1, face::kIrisCount, true, kEyesBox, face::drawIris},
    {"dmiliner%d.png", 1, face::kLinerCount, true, kEyesBox, face::drawLiner},
    {"dmmakara%d.png", 0, face::kLashCount, true, kEyesBox, face::drawLashes},
    {"dmshadow%d.png", 0, face::kShadowCount, true, kEyesBox, face::drawShadow},
    {"dmeyebrow%d.png", 1, face::kBrowCount, true, kBrowsBox, face::drawBrows},
    {"dmblusher%d.png", 0, face::kBlushCount, true, kCheeksBox, face::drawBlush},
    {"dreslipsback.png", -1, -1, true, kLipsBox, [](cairo_t* cr, int) { face::drawLipsBack(cr); }},
    {"dmlips%d.png", 1, face::kLipsCount, true, kLipsBox, face::drawLips},
    {"dmearing%d.png", 0, face::kEarringCount, true, kEarsBox, face::drawEarrings},
    {"usedreshair%d.png", 1, kHairCount, true, kHairBox, drawHair},
};

Payload drawFamilyMember(const FaceFamily& f, int n, int scale) {
  const Frame& frame = f.dressup ? face::kDressupFrame : face::kMakeupFrame;
  // Placement is looked up by the pattern, not by a numbered name, so the whole family shares one
  // position and canvas size, the blank number 0 included.
  Canvas canvas = overlayCanvas(placementOf(f.pattern), mapBox(frame, f.box), scale);
  // A family's number 0 (dress-up only) is the transparent "nothing chosen" picture.
  if (n != 0) {
    enterFrame(canvas.cr(), frame);
    f.draw(canvas.cr(), n);
    // Pairs with the state saved by enterFrame.
    cairo_restore(canvas.cr());
  }
  return canvas.finish();
}

}  // namespace

void registerFaceAssets(Catalog& c) {
  for (const FaceFamily& f : kFamilies) {
    // A negative first marks a plain name; testing for zero instead would misfile the dress-up
    // families that start at 0.
    if (f.first < 0)
      c.addPicture(f.pattern, [&f](int scale) { return drawFamilyMember(f, -1, scale); });
    else
      c.addPictureFamily(f.pattern, f.first, f.last,
                         [&f](int n, int scale) { return drawFamilyMember(f, n, scale); });
  }
  c.addPictureFamily("makeupchar%d.png", 1, kGirlCount, [](int n, int scale) -> Payload {
    Canvas canvas(1024, 768, {512, 384}, scale);
    enterFrame(canvas.cr(), face::kMakeupFrame);
    drawBust(canvas.cr(), girl(n));
    cairo_restore(canvas.cr());
    return canvas.finish();
  });
  // Unlike the bust, the figure is drawn in grid coordinates, so no face frame is entered here;
  // doing so would shift and halve it.
  c.addPictureFamily("dressupchar%d.png", 1, kGirlCount, [](int n, int scale) -> Payload {
    Canvas canvas(1024, 768, {512, 384}, scale);
    drawFigure(canvas.cr(), girl(n));
    return canvas.finish();
  });
}

}  // namespace assets
