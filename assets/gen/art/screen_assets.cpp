// Recipes of the title screen, the character and activity selections and the studio backgrounds.
#include <string>
#include <tuple>

#include "art/backgrounds.h"
#include "art/drums.h"
#include "art/face_geometry.h"
#include "art/face_parts.h"
#include "art/girls.h"
#include "art/hair.h"
#include "art/icons.h"
#include "art/labels.h"
#include "art/palette.h"
#include "art/register.h"
#include "art/wardrobe.h"

namespace assets {
namespace {

// Places a figure (dress-up grid coordinates, body centre at (230, 380)) at `at`, scaled.
void enterFigure(cairo_t* cr, Vec at, double scale) {
  enterFrame(cr, {{at.x - 230 * scale, at.y - 380 * scale}, scale});
}

// The character cards sit above their name plates, which the game puts 30 to 32 points to the left
// of the card; both are drawn shifted towards each other so that they line up.
constexpr double kCardX[] = {200, 522, 840}, kPlateX[] = {170, 489, 809};
double cardShift(int n) {
  return (kPlateX[n - 1] - kCardX[n - 1]) / 2;
}

Payload characterCard(int n, int scale) {
  const Girl& g = girl(n);
  Canvas canvas(300, 420, {0, 0}, scale);
  cairo_t* cr = canvas.cr();
  double x = cardShift(n);
  roundedRectPath(cr, x, 4, 270, 400, 34);
  dropShadow(cr, 3, -5, 0.22);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRectPath(cr, x, 4, 252, 382, 28);
  fillLitFromAbove(cr, g.outfit, 200, -190, 1.75, 1.35);
  strokeLine(cr, g.outfit.shade(0.8), 3);
  cairo_save(cr);
  roundedRectPath(cr, x, 4, 252, 382, 28);
  cairo_clip(cr);
  radialGlow(cr, x, 40, 150, pal::kWhite, 0.8);
  enterFigure(cr, {x, 0}, 0.52);
  drawDressedFigure(cr, g, n == 2 ? 4 : n == 3 ? 7 : 1, n);
  cairo_restore(cr);
  cairo_restore(cr);
  return canvas.finish();
}

Payload namePlate(int n, int scale) {
  const Girl& g = girl(n);
  Canvas canvas(260, 84, {0, 0}, scale);
  cairo_translate(canvas.cr(), -cardShift(n), 0);
  drawRibbon(canvas.cr(), 226, 72, g.outfit.shade(g.pattern == Pattern::Stars ? 0.85 : 1.0), g.name, 38);
  return canvas.finish();
}

// An activity picture. The strip's inner container starts with its top at the screen's top, which
// puts each picture's centre on the bottom-left corner of its page: only the upper-right quarter of
// the image shows, so the card is drawn there. The rest stays empty: the left half would show at the
// right of the previous page, and there only GO should look like something to tap.
constexpr double kPicW = 790, kPicH = 1112;

// An open makeup case: the mirror in its lid, eight eye-shadow pans, a lipstick and a mascara in
// front. Card coordinates, y up, the art area about 350 x 380 around the origin.
void drawMakeupKit(cairo_t* cr) {
  const Color kCase = pal::kHotPink;
  roundedRectPath(cr, 0, 92, 270, 160, 26);
  fillOutlined(cr, kCase, 5);
  roundedRectPath(cr, 0, 92, 226, 120, 18);
  fillOutlined(cr, pal::kSky.shade(1.08), 3, Color::hex(0x8fb8d8));
  gloss(cr, -40, 118, 60, 22, 0.7);
  roundedRectPath(cr, 0, -34, 290, 128, 26);
  fillOutlined(cr, kCase.shade(0.92), 5);
  static constexpr Color kPans[] = {pal::kPurple, pal::kBlue, pal::kTeal,   pal::kGold,
                                    pal::kPink,   pal::kRed,  pal::kOrange, pal::kLavender};
  for (int i = 0; i < 8; ++i) {
    const double x = -99 + 66 * (i % 4), y = i < 4 ? -8 : -62;
    ellipsePath(cr, x, y, 25, 22);
    fillOutlined(cr, pal::kSilver, 3, Color::hex(0x9aa0b0));
    ellipsePath(cr, x, y, 19, 16);
    fillOutlined(cr, kPans[i], 2);
    gloss(cr, x - 6, y + 6, 8, 4, 0.55);
  }
  for (auto [draw, x, turn] :
       {std::tuple{&icon::lipstick, -96.0, -0.35}, std::tuple{&icon::mascara, 96.0, 0.35}}) {
    cairo_save(cr);
    cairo_translate(cr, x, -150);
    cairo_rotate(cr, turn);
    cairo_scale(cr, 1.35, 1.35);
    draw(cr);
    cairo_restore(cr);
  }
}

// A dress on a wooden hanger.
void drawDressOnHanger(cairo_t* cr) {
  cairo_move_to(cr, 0, 160);
  cairo_curve_to(cr, 0, 178, 0, 196, 16, 196);
  cairo_curve_to(cr, 30, 196, 30, 178, 18, 176);
  strokeLine(cr, Color::hex(0x8a8fa0), 6);
  cairo_move_to(cr, -112, 126);
  cairo_line_to(cr, 0, 162);
  cairo_line_to(cr, 112, 126);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeLine(cr, pal::kWood.shade(0.6), 16);
  cairo_move_to(cr, -112, 126);
  cairo_line_to(cr, 0, 162);
  cairo_line_to(cr, 112, 126);
  strokeLine(cr, pal::kWood.shade(1.15), 9);
  // The dress is drawn in dress-up grid coordinates: its shoulders (230, 480) go under the bar.
  enterFrame(cr, {{-0.85 * 230, 150 - 0.85 * 480}, 0.85});
  drawDress(cr, 4);
  cairo_restore(cr);
}

void activityArt(cairo_t* cr, int n) {
  switch (n) {
    case 1:
      drawMakeupKit(cr);
      break;
    case 2:
      drawDressOnHanger(cr);
      break;
    default:
      cairo_save(cr);
      cairo_translate(cr, 0, -30);
      cairo_scale(cr, 0.9, 0.9);
      drawTitleKit(cr);
      drawSticks(cr, {-60, 130}, {60, 130}, 90, 2.4, 0.7);
      cairo_restore(cr);
      break;
  }
}

Payload activityPicture(int n, int scale) {
  static const char* titles[] = {"Makeup", "Dress Up", "Drums"};
  static constexpr Color colors[] = {pal::kPink, pal::kPurple, pal::kOrange};
  Canvas canvas{int(kPicW), int(kPicH), {0, 0}, scale};
  cairo_t* cr = canvas.cr();
  const Color c = colors[n - 1];
  const Vec card{207, 309};
  roundedRectPath(cr, card.x, card.y, 374, 476, 40);
  dropShadow(cr, 4, -6, 0.25);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRectPath(cr, card.x, card.y, 352, 454, 32);
  setColor(cr, c.shade(1.7));
  cairo_fill_preserve(cr);
  strokeLine(cr, c.shade(0.8), 4);
  cairo_save(cr);
  roundedRectPath(cr, card.x, card.y, 352, 454, 32);
  cairo_clip(cr);
  radialGlow(cr, card.x, card.y - 20, 200, pal::kWhite, 0.8);
  cairo_translate(cr, card.x, card.y - 40);
  activityArt(cr, n);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, card.x, card.y + 196);
  drawRibbon(cr, 330, 76, c, titles[n - 1], 40);
  cairo_restore(cr);
  return canvas.finish();
}

void drawTitleCharacter(cairo_t* cr) {
  enterFigure(cr, {0, 0}, 0.8);
  drawDressedFigure(cr, girl(1), 1, 1);
  drawSticks(cr, {133, 394}, {327, 394}, 110, 2.0, 1.1);
  cairo_restore(cr);
}

}  // namespace

void registerScreenAssets(Catalog& c) {
  c.addPicture("mainscreenbg.png", 1024, 768, drawTitleBackground, 512, 384);
  c.addPicture("levelscreen1bg.png", 1024, 768, drawSelectionBackground, 512, 384);
  c.addPicture("makeupbg.png", 1024, 768, drawMakeupBackground, 512, 384);
  c.addPicture("dressupbg.png", 1024, 768, drawDressupBackground, 512, 384);
  c.addPicture("mainchar.png", 300, 580, drawTitleCharacter);
  c.addPicture("Lumarine.png", 560, 180, drawTitle);
  // Drum and sticks wholly inside the picture, rims and tips a few points from its edges.
  c.addPicture("drum.png", 180, 150, [](cairo_t* cr) {
    drawDrum(cr, 0, 14, 70, 60, {pal::kRed, pal::kSilver, DrumPrint::Star, true});
    drawSticks(cr, {-30, 28}, {30, 28}, 40, 2.0, 1.1);
  });
  c.addPicture("Lesson.png", 290, 80,
               [](cairo_t* cr) { drawRibbon(cr, 286, 74, pal::kTeal, "Drum lessons", 30); });
  c.addPicture("maindrum.png", 380, 210, drawTitleKit);
  // Green, so that the title screen's tint pulse reads as a glow rather than a change of colour.
  c.addPicture("Play.png", 240, 104,
               [](cairo_t* cr) { drawWordPill(cr, 236, 100, pal::kGreen, "Play", 46, icon::arrowRight); });
  c.addPicture("next.png", 110, 80, [](cairo_t* cr) {
    drawPill(cr, 110, 80, pal::kGreen);
    icon::arrowRight(cr);
  });
  c.addPicture("Button.png", 150, 96, [](cairo_t* cr) { drawWordPill(cr, 150, 96, pal::kGreen, "GO!", 44); });
  c.addPictureFamily("char%d.png", 1, kGirlCount, characterCard);
  c.addPictureFamily("name%d.png", 1, kGirlCount, namePlate);
  c.addPictureFamily("viewselect%d.png", 1, 3, activityPicture);
}

}  // namespace assets
