// The three girls: what makes each one herself (skin, signature hair, outfit), and the drawings of
// her close-up bust (face space) and her full figure (dress-up grid coordinates, body axis x 230).
#pragma once

#include <cairo.h>

#include <string>

#include "art/canvas.h"

namespace assets {

enum class Pattern { Dots, Stars, Stripes };

struct Girl {
  std::string name;
  Color skin;
  int hairStyle;  // her own hairstyle in the portraits (1..8)
  Color outfit, outfitTrim;
  Pattern pattern;
  bool freckles;
};

inline constexpr int kGirlCount = 3;
const Girl& girl(int number);  // 1..3

// Face space: ears, face and nose; the overlays supply eyes, brows and lips.
void drawHead(cairo_t* cr, const Girl& g);
// Face space: neck, shoulders in her outfit, then the head.
void drawBust(cairo_t* cr, const Girl& g);
// Dress-up grid coordinates: legs in socks, arms, her base clothes, neck and head (the head in the
// dress-up face frame).
void drawFigure(cairo_t* cr, const Girl& g);
// A figure fully dressed as the dress-up studio opens, with her own hair and the default face:
// for the title screen and the character cards. `dress` and `shoes` are wardrobe numbers.
void drawDressedFigure(cairo_t* cr, const Girl& g, int dress, int shoes);

// Fills the current path with the outfit's colour and pattern, outlined.
void outfitFill(cairo_t* cr, const Girl& g, double patternScale);

}  // namespace assets
