// Small white textures for the particle files; the particle colours tint them.
#include <cmath>

#include "art/canvas.h"
#include "art/register.h"

namespace assets {
namespace {

// Paints small shapes around the origin and registers each under its file name through one table.
// registerParticleTextures walks that table, so a new texture needs a drawing function and a row.
// White takes on a tint unchanged, which is why nearly everything here is white.
constexpr Color kWhite{1, 1, 1};

struct TextureSpec {
  const char* name;
  void (*draw)(cairo_t*);
};

void soft(cairo_t* cr) {
  radialGlow(cr, 0, 0, 15, kWhite, 1);
}
void twinkle(cairo_t* cr) {
  radialGlow(cr, 0, 0, 10, kWhite, 0.7);
  starPath(cr, 0, 0, 15, 3, 4);
  setColor(cr, kWhite);
  cairo_fill(cr);
}
void star(cairo_t* cr) {
  starPath(cr, 0, 0, 15, 6.5, 5);
  setColor(cr, kWhite);
  cairo_fill(cr);
}
void softStar(cairo_t* cr) {
  radialGlow(cr, 0, 0, 15, kWhite, 0.6);
  starPath(cr, 0, 0, 12, 5.5, 5);
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
}
void heart(cairo_t* cr) {
  heartPath(cr, 0, 1, 27);
  setColor(cr, kWhite);
  cairo_fill(cr);
}
void flower(cairo_t* cr) {
  flowerPath(cr, 0, 0, 15, 5);
  setColor(cr, kWhite);
  cairo_fill(cr);
  // The yellow centre is the one part that is not white, so it keeps a different shade from the
  // petals under a tint.
  ellipsePath(cr, 0, 0, 4, 4);
  setColor(cr, Color{1, 0.9, 0.5});
  cairo_fill(cr);
}
void note(cairo_t* cr) {
  ellipsePath(cr, -4, -8, 6.5, 5);
  setColor(cr, kWhite);
  cairo_fill(cr);
  // The stem starts at x = 1, inside the head's right edge at 2.5, so the two join without a gap.
  // cairo_fill keeps the source colour, so white still applies.
  cairo_rectangle(cr, 1, -8, 3, 21);
  cairo_fill(cr);
  cairo_move_to(cr, 4, 13);
  cairo_curve_to(cr, 10, 10, 12, 6, 10, 0);
  strokeLine(cr, kWhite, 3);
}
void gem(cairo_t* cr) {
  cairo_move_to(cr, 0, -14);
  cairo_line_to(cr, 13, 4);
  cairo_line_to(cr, 7, 11);
  cairo_line_to(cr, -7, 11);
  cairo_line_to(cr, -13, 4);
  cairo_close_path(cr);
  setColor(cr, kWhite);
  cairo_fill(cr);
}

const TextureSpec kTextures[] = {
    {"particle_glow.png", soft},         {"particle_twinkle.png", twinkle}, {"particle_star.png", star},
    {"particle_softstar.png", softStar}, {"particle_heart.png", heart},     {"particle_flower.png", flower},
    {"particle_note.png", note},         {"particle_gem.png", gem},
};

}  // namespace

void registerParticleTextures(Catalog& c) {
  // Shapes reach about 15 units from the centre, which just fits the 16 available in a 32 x 32
  // picture.
  for (const TextureSpec& t : kTextures) c.addPicture(t.name, 32, 32, t.draw);
}

}  // namespace assets
