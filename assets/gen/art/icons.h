// Button faces: a round badge in the house style and the icons that sit on it. Icons are drawn
// centred on the origin and fit a circle of radius 30.
#pragma once

#include <cairo.h>

#include "art/canvas.h"

namespace assets {

// A round button of radius r centred on the origin: shadow, white ring, coloured face, gloss.
void drawBadge(cairo_t* cr, double r, Color face);

using IconFn = void (*)(cairo_t*);

namespace icon {
// Navigation and sound.
void gear(cairo_t* cr);
void house(cairo_t* cr);
void refresh(cairo_t* cr);
void speaker(cairo_t* cr);
void speakerMuted(cairo_t* cr);
void arrowRight(cairo_t* cr);
void arrowLeft(cairo_t* cr);
void replay(cairo_t* cr);
void moreGrid(cairo_t* cr);
void palette(cairo_t* cr);
// Makeup categories.
void eyeShadow(cairo_t* cr);
void eyeLiner(cairo_t* cr);
void eyeBrow(cairo_t* cr);
void eyeBall(cairo_t* cr);
void mascara(cairo_t* cr);
void comb(cairo_t* cr);
void earring(cairo_t* cr);
void blusher(cairo_t* cr);
void lipstick(cairo_t* cr);
// Wardrobe categories.
void dress(cairo_t* cr);
void drum(cairo_t* cr);
void shoe(cairo_t* cr);
void bracelet(cairo_t* cr);
void hairBow(cairo_t* cr);
}  // namespace icon

}  // namespace assets
