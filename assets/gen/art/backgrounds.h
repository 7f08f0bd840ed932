// Full-screen backgrounds, drawn on the 1024 x 768 grid. They are stretched to the screen (grid
// scale), so nothing in them needs to line up with buttons; they only frame where things stand.
#pragma once

#include <cairo.h>

namespace assets {

void drawTitleBackground(cairo_t* cr);
void drawSelectionBackground(cairo_t* cr);
void drawMakeupBackground(cairo_t* cr);
void drawDressupBackground(cairo_t* cr);
void drawStageBackground(cairo_t* cr);
// The veil over the stage behind the lesson menu and the try-again screen.
void drawVeil(cairo_t* cr);

}  // namespace assets
