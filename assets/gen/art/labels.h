// Pills, ribbons, numbers and the title: everything on screen that is mostly a word or a digit.
#pragma once

#include <cairo.h>

#include <string>

#include "art/canvas.h"

namespace assets {

// A rounded button of w x h centred on the origin, in the house style.
void drawPill(cairo_t* cr, double w, double h, Color face);
// A pill with a word on it; `iconLeft` draws an icon in a circle at its left end when given.
void drawWordPill(cairo_t* cr, double w, double h, Color face, const std::string& word, double size,
                  void (*iconLeft)(cairo_t*) = nullptr);
// A banner with folded ends, carrying a word.
void drawRibbon(cairo_t* cr, double w, double h, Color face, const std::string& word, double size);
// A chunky digit (or "10") for the lesson score, centred on the origin.
void drawNumber(cairo_t* cr, int n);
// "Lumarine", every letter its own colour, bouncing on a baseline.
void drawTitle(cairo_t* cr);

}  // namespace assets
