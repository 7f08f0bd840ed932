// Drums: one painter for a drum seen from the front and slightly above, used by the wardrobe's six
// drums, the stage kit, the letter pads and the icons.
#pragma once

#include <cairo.h>

#include "art/canvas.h"

namespace assets {

enum class DrumPrint { None, Star, Zigzag, Rainbow, Hearts, Rope };

struct DrumLook {
  Color shell, rim;
  DrumPrint print = DrumPrint::None;
  bool lugs = true;
};

// A drum whose head (an ellipse rx wide) is centred on (cx, top), with a shell `depth` deep.
void drawDrum(cairo_t* cr, double cx, double top, double rx, double depth, const DrumLook& look);
void drawSticks(cairo_t* cr, Vec a, Vec b, double length, double angleA, double angleB);

void drawWardrobeDrum(cairo_t* cr, int variant);  // 1..6, around grid (689, 257)
// The stage kit around grid (548, 220): bass drum, stands reaching the six pads, the floor rug.
void drawStageKit(cairo_t* cr);
// A letter pad centred on the origin: a round drum head with its letter, 150 x 140.
void drawLetterPad(cairo_t* cr, char letter, Color rim);
// A small kit for the title screen, centred on the origin, about 380 x 200.
void drawTitleKit(cairo_t* cr);

}  // namespace assets
