// The face overlays, each drawn in face space (see face_geometry.h) so that one drawing serves the
// close-up, the small dress-up face and the portraits. Variant numbers are the game's file numbers.
#pragma once

#include <cairo.h>

#include "art/canvas.h"

namespace assets::face {

inline constexpr int kIrisCount = 10, kLinerCount = 5, kLashCount = 6, kShadowCount = 5, kBrowCount = 4,
                     kBlushCount = 10, kLipsCount = 12, kEarringCount = 10;

void drawWhites(cairo_t* cr);
void drawIris(cairo_t* cr, int variant);   // 0: the neutral brown the close-up opens with
void drawLiner(cairo_t* cr, int variant);  // 1 is the natural lid line every face starts with
void drawLashes(cairo_t* cr, int variant);
void drawShadow(cairo_t* cr, int variant);
void drawBrows(cairo_t* cr, int variant);  // 0: the neutral brows the close-up opens with
void drawBlush(cairo_t* cr, int variant);
void drawLipsBack(cairo_t* cr);
void drawLips(cairo_t* cr, int variant);
void drawEarrings(cairo_t* cr, int variant);

// The whole default face (as the studios open) for portraits and the title screen.
void drawDefaultFeatures(cairo_t* cr);

}  // namespace assets::face
