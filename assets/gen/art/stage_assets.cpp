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
  c.add("drumbg.png", []() -> Payload {
    Canvas canvas(1024, 768, {512, 384});
    drawStageBackground(canvas.cr());
    return canvas.finish();
  });
  c.add("backscreen.png", []() -> Payload {
    Canvas canvas(1024, 768, {512, 384});
    drawVeil(canvas.cr());
    return canvas.finish();
  });
  c.add("drum1.png", []() -> Payload {
    Canvas canvas(780, 640, {548, 220});
    drawStageKit(canvas.cr());
    return canvas.finish();
  });
  for (const PadSpec& p : kPads) {
    c.add(p.name, [&p]() -> Payload {
      // 140 x 132 keeps a pulsing pad (1.1 times) clear of the pop-out buttons beside it.
      Canvas canvas(140, 132);
      cairo_scale(canvas.cr(), 0.93, 0.93);
      drawLetterPad(canvas.cr(), p.letter, p.rim);
      return canvas.finish();
    });
  }
  for (const EntrySpec& e : kEntries) {
    c.add(e.name, [&e]() -> Payload {
      Canvas canvas(236, 104);
      drawWordPill(canvas.cr(), 236, 104, e.face, e.word, 31, icon::drum);
      return canvas.finish();
    });
  }
  c.add("lessonlock.png", []() -> Payload {
    Canvas canvas(80, 96);
    cairo_translate(canvas.cr(), 0, 4);
    lock(canvas.cr());
    return canvas.finish();
  });
  c.add("backscreenno.png", []() -> Payload {
    Canvas canvas(230, 118);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 0, 0, 222, 110, 30);
    dropShadow(cr, 2, -4, 0.25);
    fillOutlined(cr, Color::hex(0x4b2d7f), 5, pal::kWhite);
    cairo_save(cr);
    cairo_translate(cr, -72, 0);
    icon::drum(cr);
    cairo_restore(cr);
    return canvas.finish();
  });
  c.add("line.png", []() -> Payload {
    Canvas canvas(28, 80);
    cairo_move_to(canvas.cr(), -6, -28);
    cairo_line_to(canvas.cr(), 6, 28);
    strokeLine(canvas.cr(), pal::kInk, 14);
    cairo_move_to(canvas.cr(), -6, -28);
    cairo_line_to(canvas.cr(), 6, 28);
    strokeLine(canvas.cr(), pal::kWhite, 7);
    return canvas.finish();
  });
  c.addFamily("no%d.png", 0, 10, [](int n) -> Payload {
    Canvas canvas(84, 80);
    drawNumber(canvas.cr(), n);
    return canvas.finish();
  });
  c.add("wrong.png", []() -> Payload {
    Canvas canvas(440, 150);
    drawRibbon(canvas.cr(), 430, 120, pal::kOrange, "Oops!", 64);
    return canvas.finish();
  });
  c.add("try_again.png", []() -> Payload {
    Canvas canvas(320, 116);
    drawWordPill(canvas.cr(), 316, 112, pal::kGreen, "Try again", 40, icon::refresh);
    return canvas.finish();
  });
}

}  // namespace assets
