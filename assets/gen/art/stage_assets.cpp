// Recipes of the drum stage: backdrop, kit, letter pads, lesson menu, score display, try-again.
#include <cmath>
#include <string>

#include "art/backgrounds.h"
#include "art/drums.h"
#include "art/icons.h"
#include "art/labels.h"
#include "art/palette.h"
#include "art/register.h"

namespace assets {
namespace {

// The hit-count display's face colour.
const Color kCountPlate = Color::hex(0x4b2d7f);

struct PadSpec {
  const char* name;
  char letter;
  Color rim;
};
const PadSpec kPads[] = {
    {"f.png", 'f', pal::kRed},   {"g.png", 'g', pal::kOrange}, {"d.png", 'd', Color::hex(0xe0b020)},
    {"s.png", 's', pal::kGreen}, {"x.png", 'x', pal::kBlue},   {"z.png", 'z', pal::kPurple},
};

struct EntrySpec {
  const char* name;
  const char* word;
  Color face;
};
const EntrySpec kEntries[] = {
    {"lesson1.png", "Lesson 1", pal::kGreen},
    {"lesson2.png", "Lesson 2", pal::kBlue},
    {"lesson3.png", "Lesson 3", pal::kPurple},
    {"freejam.png", "Free Jam", pal::kHotPink},
};

// The display's slanted dividing line, centred on (x, 0).
void dividingLine(cairo_t* cr, double x, double width, Color color) {
  cairo_move_to(cr, x - 4, -28);
  cairo_line_to(cr, x + 4, 28);
  strokeLine(cr, color, width);
}

void lock(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 0, 8, 20, 0, M_PI);
  strokeLine(cr, Color::hex(0x8a8fa0), 13);
  cairo_arc(cr, 0, 8, 20, 0, M_PI);
  strokeLine(cr, pal::kSilver, 8);
  roundedRectPath(cr, 0, -16, 64, 52, 12);
  dropShadow(cr, 2, -3, 0.25);
  fillOutlined(cr, pal::kGold, 4, Color::hex(0xb07d10));
  gloss(cr, -12, -4, 14, 6, 0.4);
  ellipsePath(cr, 0, -12, 7, 7);
  setColor(cr, Color::hex(0x6a4a10));
  cairo_fill(cr);
  cairo_move_to(cr, 0, -14);
  cairo_line_to(cr, 0, -28);
  strokeLine(cr, Color::hex(0x6a4a10), 6);
}

}  // namespace

void registerStageAssets(Catalog& c) {
  c.addPicture("drumbg.png", 1024, 768, drawStageBackground, 512, 384);
  c.addPicture("backscreen.png", 1024, 768, drawVeil, 512, 384);
  c.addPicture("drum1.png", 780, 640, drawStageKit, 548, 220);
  for (const PadSpec& p : kPads) {
    // 140 x 132 keeps a pulsing pad (1.1 times) clear of the pop-out buttons beside it.
    c.addPicture(p.name, 140, 132, [&p](cairo_t* cr) {
      cairo_scale(cr, 0.93, 0.93);
      drawLetterPad(cr, p.letter, p.rim);
    });
  }
  for (const EntrySpec& e : kEntries)
    c.addPicture(e.name, 236, 104,
                 [&e](cairo_t* cr) { drawWordPill(cr, 236, 104, e.face, e.word, 34, icon::drum); });
  c.addPicture("lessonlock.png", 80, 96, [](cairo_t* cr) {
    cairo_translate(cr, 0, 4);
    lock(cr);
  });
  c.addPicture("backscreenno.png", 230, 118, [](cairo_t* cr) {
    roundedRectPath(cr, 0, 0, 222, 110, 30);
    dropShadow(cr, 2, -4, 0.25);
    fillOutlined(cr, kCountPlate, 5, pal::kWhite);
    cairo_translate(cr, -72, 0);
    icon::drum(cr);
  });
  c.addPicture("line.png", 28, 80, [](cairo_t* cr) {
    for (auto [color, width] : {std::pair{pal::kInk, 12.0}, std::pair{pal::kWhite, 6.0}})
      dividingLine(cr, 0, width, color);
  });
  // Each number sits on a patch of the display's own colour, so that one number sprite put over
  // another at the same place (10 over 7 at the end of lesson 3) hides it. The line is drawn below
  // the numbers, so the patch leaves out where it lies beside a number at either of its places:
  // left of the line (grid x 161, the line 37 to the right) or right of it (x 230, 32 to the left).
  for (int n = 0; n <= 10; ++n)
    c.addPicture("no" + std::to_string(n) + ".png", 84, 80, [n](cairo_t* cr) {
      roundedRectPath(cr, 0, 0, 56, 66, 12);
      setColor(cr, kCountPlate);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      for (double line_x : {37.0, -32.0}) dividingLine(cr, line_x, 16, pal::kInk);
      cairo_restore(cr);
      drawNumber(cr, n);
    });
  c.addPicture("wrong.png", 440, 150,
               [](cairo_t* cr) { drawRibbon(cr, 430, 120, pal::kOrange, "Oops!", 64); });
  c.addPicture("try_again.png", 320, 116,
               [](cairo_t* cr) { drawWordPill(cr, 316, 112, pal::kGreen, "Try again", 40, icon::refresh); });
}

}  // namespace assets
