// Drums: one painter, and the drums of the wardrobe, the stage and the title screen built on it.
#include "art/drums.h"

#include <cmath>
#include <string>

#include "art/palette.h"

namespace assets {
namespace {

// Paints drums from plain cairo shapes, with y growing upwards. drawDrum does the general case, a
// cylinder with a tilted head, and calls shellPrint for the decoration between shell and hardware;
// drawWardrobeDrum and drawTitleKit combine it with stands, sticks and round drums seen from the
// front. drawStageKit and drawLetterPad build their shapes directly and share just the head colour
// and the drawing helpers. The functions paint straight onto the context they are given, so the
// order of the calls decides what covers what.
constexpr Color kHead = Color::hex(0xfff7e8);
constexpr double kSquash = 0.3;  // ellipse height / width of a head seen from slightly above

// Draws over a shell that is already filled. The clip is the straight rectangle from top - depth
// to top, so the print stops above the rounded bottom edge, which keeps the plain shell colour.
void shellPrint(cairo_t* cr, double cx, double top, double rx, double depth, const DrumLook& look) {
  cairo_save(cr);
  cairo_rectangle(cr, cx - rx, top - depth, 2 * rx, depth);
  cairo_clip(cr);
  double mid = top - depth / 2;
  switch (look.print) {
    case DrumPrint::None:
      break;
    case DrumPrint::Star:
      starPath(cr, cx, mid, depth * 0.34, depth * 0.15, 5);
      fillOutlined(cr, pal::kYellow, 3);
      break;
    case DrumPrint::Zigzag:
      cairo_move_to(cr, cx - rx, mid);
      // Nine points rx / 4 apart span the full 2 * rx, even ones low and odd ones high. With rx
      // 115 and depth 210 they are 28.75 apart and swing 58.8 to either side of the middle.
      for (int i = 0; i <= 8; ++i)
        cairo_line_to(cr, cx - rx + i * rx / 4, mid + (i % 2 ? depth * 0.28 : -depth * 0.28));
      strokeLine(cr, pal::kWhite, 6);
      break;
    case DrumPrint::Rainbow: {
      static constexpr Color bands[] = {pal::kRed,   pal::kOrange, pal::kYellow,
                                        pal::kGreen, pal::kBlue,   pal::kPurple};
      for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, cx - rx + i * rx / 3, top - depth, rx / 3, depth);
        setColor(cr, bands[i]);
        cairo_fill(cr);
      }
      break;
    }
    case DrumPrint::Hearts:
      for (int i = -2; i <= 2; ++i) {
        heartPath(cr, cx + i * rx * 0.4, mid, depth * 0.3);
        fillOutlined(cr, pal::kWhite, 2, pal::kHotPink);
      }
      break;
    case DrumPrint::Rope:
      for (int i = 0; i < 7; ++i) {
        // Centres of seven crosses, each 2 * rx / 7 wide, so neighbours touch at their ends. For
        // rx 100 the first centre is 85.7 left of cx and its cross runs from -100 to -71.4.
        double x = cx - rx + (i + 0.5) * rx / 3.5;
        cairo_move_to(cr, x - rx / 7, top - 6);
        cairo_line_to(cr, x + rx / 7, top - depth + 6);
        cairo_move_to(cr, x + rx / 7, top - 6);
        cairo_line_to(cr, x - rx / 7, top - depth + 6);
      }
      strokeLine(cr, pal::kCream, 4);
      break;
  }
  cairo_restore(cr);
}

}  // namespace

void drawDrum(cairo_t* cr, double cx, double top, double rx, double depth, const DrumLook& look) {
  const double ry = rx * kSquash;
  // Shell: the front of a cylinder, its bottom edge the lower half of an ellipse.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx, top);
  cairo_line_to(cr, cx - rx, top - depth);
  // One cubic stands in for half an ellipse. Its middle reaches three quarters of the control
  // points' offset, and 0.75 * 1.33 is about 1, so the edge dips by ry: rx 105 gives ry 31.5 and a
  // dip of about 31.4.
  cairo_curve_to(cr, cx - rx, top - depth - ry * 1.33, cx + rx, top - depth - ry * 1.33, cx + rx,
                 top - depth);
  cairo_line_to(cr, cx + rx, top);
  cairo_close_path(cr);
  fillOutlined(cr, look.shell, 4);
  shellPrint(cr, cx, top, rx, depth, look);
  // Shine down the shell.
  roundedRectPath(cr, cx - rx * 0.55, top - depth / 2, rx * 0.16, depth * 0.8, rx * 0.08);
  setColor(cr, pal::kWhite, 0.3);
  cairo_fill(cr);
  if (look.lugs) {
    for (int i = -2; i <= 2; ++i) {
      roundedRectPath(cr, cx + i * rx * 0.42, top - depth / 2, rx * 0.09, depth * 0.42, 3);
      fillOutlined(cr, pal::kSilver, 2, Color::hex(0x8a8fa0));
    }
  }
  // Bottom hoop, head and top hoop.
  cairo_new_path(cr);
  // Repeats the shell's bottom curve so that the hoop lies over print, shine and lugs; the two
  // curves have to change together.
  cairo_move_to(cr, cx - rx, top - depth);
  cairo_curve_to(cr, cx - rx, top - depth - ry * 1.33, cx + rx, top - depth - ry * 1.33, cx + rx,
                 top - depth);
  strokeLine(cr, look.rim, 8);
  // Painted last but for its gloss, because its lower half must hide the shell's straight top
  // edge. In the middle it also covers the print down to ry below top.
  ellipsePath(cr, cx, top, rx, ry);
  fillOutlined(cr, kHead, 9, look.rim);
  gloss(cr, cx - rx * 0.3, top + ry * 0.25, rx * 0.35, ry * 0.3, 0.7);
}

void drawSticks(cairo_t* cr, Vec a, Vec b, double length, double angleA, double angleB) {
  for (auto [p, ang] : {std::pair{a, angleA}, std::pair{b, angleB}}) {
    // Angles are in radians, counterclockwise as y goes up. The first stick of the red snare,
    // length 110 at 2.3, ends about 73 left of and 82 above its start.
    Vec tip{p.x + length * std::cos(ang), p.y + length * std::sin(ang)};
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, tip.x, tip.y);
    strokeLine(cr, pal::kWood.shade(0.6), 11);
    // The line is laid again for a second, narrower stroke: 7 over 11 leaves a dark edge 2 wide on
    // each side.
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, tip.x, tip.y);
    strokeLine(cr, pal::kWood.shade(1.2), 7);
    ellipsePath(cr, tip.x, tip.y, 7, 7);
    fillOutlined(cr, pal::kCream, 2.5, pal::kWood.shade(0.6));
  }
}

namespace {

// The dress-up backdrop's platform is centred at y 111 in this picture's coordinates; a drum that
// stands on it has its lowest point a little in front of that, where the stand's feet are.
constexpr double kStandY = 118;

// The `top` for drawDrum that puts the bottom of the shell on the platform.
double standingTop(double rx, double depth) {
  return kStandY + depth + rx * kSquash;
}

}  // namespace

void drawWardrobeDrum(cairo_t* cr, int variant) {
  constexpr double cx = 689;
  switch ((variant - 1 + 6) % 6) {
    case 0:  // red snare on a stand
      for (double dx : {-70.0, 0.0, 70.0}) {
        cairo_move_to(cr, cx, 250);
        cairo_line_to(cr, cx + dx, 110);
      }
      strokeLine(cr, Color::hex(0x8a8fa0), 8);
      drawDrum(cr, cx, 320, 105, 80, {pal::kRed, pal::kSilver, DrumPrint::Star, true});
      drawSticks(cr, {cx - 20, 330}, {cx + 30, 336}, 110, 2.3, 0.5);
      break;
    case 1:  // blue bass drum seen from the front, a star on its face
      ellipsePath(cr, cx, 250, 140, 140);
      fillOutlined(cr, pal::kBlue, 14, Color::hex(0x2a62b8));
      ellipsePath(cr, cx, 250, 112, 112);
      fillOutlined(cr, kHead, 4, Color::hex(0xd8cdb8));
      starPath(cr, cx, 250, 70, 30, 5);
      fillOutlined(cr, pal::kYellow, 4);
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        ellipsePath(cr, cx + 128 * std::cos(a), 250 + 128 * std::sin(a), 6, 6);
        fillOutlined(cr, pal::kSilver, 2, Color::hex(0x8a8fa0));
      }
      break;
    case 2: {  // a pair of bongos, joined by a block at half the big one's height
      const double bigTop = standingTop(72, 150), smallTop = standingTop(60, 130);
      roundedRectPath(cr, cx, bigTop - 60, 60, 18, 6);
      fillOutlined(cr, pal::kWood, 3);
      drawDrum(cr, cx - 72, bigTop, 72, 150, {pal::kWood, pal::kWood.shade(0.7), DrumPrint::None, false});
      drawDrum(cr, cx + 78, smallTop, 60, 130, {pal::kOrange, pal::kWood.shade(0.7), DrumPrint::None, false});
      break;
    }
    case 3:  // a djembe: a goblet with rope
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 100, 390);
      cairo_curve_to(cr, cx - 100, 300, cx - 40, 270, cx - 40, 220);
      cairo_curve_to(cr, cx - 40, 180, cx - 80, 150, cx - 80, 110);
      cairo_line_to(cr, cx + 80, 110);
      cairo_curve_to(cr, cx + 80, 150, cx + 40, 180, cx + 40, 220);
      cairo_curve_to(cr, cx + 40, 270, cx + 100, 300, cx + 100, 390);
      cairo_close_path(cr);
      fillOutlined(cr, Color::hex(0xb5651d), 4);
      cairo_move_to(cr, cx - 60, 230);
      cairo_line_to(cr, cx + 60, 230);
      strokeLine(cr, pal::kYellow, 10);
      drawDrum(cr, cx, 390, 100, 60, {pal::kGreen, pal::kCream, DrumPrint::Rope, false});
      break;
    case 4:  // a purple marching drum with cords and sticks
      drawDrum(cr, cx, 380, 115, 210, {pal::kPurple, pal::kGold, DrumPrint::Zigzag, false});
      drawSticks(cr, {cx - 60, 410}, {cx + 60, 410}, 110, 2.2, 0.9);
      break;
    default: {  // a rainbow toy drum with hearts on its bottom hoop
      const double top = standingTop(120, 150);
      drawDrum(cr, cx, top, 120, 150, {pal::kPink, pal::kHotPink, DrumPrint::Rainbow, false});
      for (int i = -2; i <= 2; ++i) {
        heartPath(cr, cx + i * 45, top - 152, 22);
        fillOutlined(cr, pal::kWhite, 2, pal::kHotPink);
      }
      break;
    }
  }
}

void drawStageKit(cairo_t* cr) {
  // Rug, then the stands that hold the pads (their ends hide under the pads), then the bass drum.
  ellipsePath(cr, 548, 60, 380, 70);
  fillOutlined(cr, Color::hex(0x7b4fc9), 5, Color::hex(0x5a3596));
  ellipsePath(cr, 548, 60, 330, 52);
  strokeLine(cr, Color::hex(0xffd84d), 5, 0.8);
  static constexpr Vec pads[] = {{861, 154}, {856, 421}, {644, 525}, {423, 522}, {229, 408}, {230, 159}};
  for (Vec p : pads) {
    // Feet stand 40 nearer the centre line than their pads: 861 gives 821 and 230 gives 270.
    double foot = p.x < 548 ? p.x + 40 : p.x - 40;
    cairo_move_to(cr, foot, 40);
    cairo_line_to(cr, p.x, p.y);
    strokeLine(cr, Color::hex(0x5e6475), 12);
    cairo_move_to(cr, foot, 40);
    cairo_line_to(cr, p.x, p.y);
    strokeLine(cr, Color::hex(0xc5cad6), 6);
  }
  ellipsePath(cr, 548, 200, 150, 150);
  fillOutlined(cr, pal::kHotPink, 16, Color::hex(0xb8246e));
  ellipsePath(cr, 548, 200, 122, 122);
  fillOutlined(cr, kHead, 5, Color::hex(0xd8cdb8));
  starPath(cr, 548, 205, 64, 28, 5);
  fillOutlined(cr, pal::kYellow, 4);
  for (int i = 0; i < 10; ++i) {
    double a = i * M_PI / 5;
    ellipsePath(cr, 548 + 137 * std::cos(a), 200 + 137 * std::sin(a), 7, 7);
    fillOutlined(cr, pal::kSilver, 2, Color::hex(0x8a8fa0));
  }
  gloss(cr, 500, 260, 40, 18, 0.35);
}

void drawLetterPad(cairo_t* cr, char letter, Color rim) {
  ellipsePath(cr, 3, -8, 66, 62);
  setColor(cr, Color::hex(0x3a2050), 0.25);
  cairo_fill(cr);
  // The shell shows as a crescent under the head.
  ellipsePath(cr, 0, -6, 66, 60);
  fillOutlined(cr, rim.shade(0.75), 4, rim.shade(0.5));
  // Same size as the shell but 8 higher, which is what leaves the crescent visible below.
  ellipsePath(cr, 0, 2, 66, 60);
  fillOutlined(cr, rim, 4, rim.shade(0.55));
  ellipsePath(cr, 0, 2, 52, 47);
  fillOutlined(cr, kHead, 3, rim.shade(0.7));
  gloss(cr, -18, 24, 20, 10, 0.8);
  TextStyle t;
  t.size = 76;
  t.fill = rim.shade(0.7);
  t.outline = pal::kWhite;
  t.outlineWidth = 5;
  drawText(cr, std::string(1, letter), 0, 2, t);
}

void drawTitleKit(cairo_t* cr) {
  // The cymbal's rim stays 6 points inside the 380-wide title picture.
  cairo_move_to(cr, 142, -40);
  cairo_line_to(cr, 142, 70);
  strokeLine(cr, Color::hex(0x8a8fa0), 6);
  ellipsePath(cr, 142, 72, 40, 9);
  fillOutlined(cr, pal::kGold, 3);
  drawDrum(cr, -120, -10, 55, 70, {pal::kPurple, pal::kSilver, DrumPrint::None, true});
  ellipsePath(cr, 0, -20, 78, 78);
  fillOutlined(cr, pal::kHotPink, 10, Color::hex(0xb8246e));
  ellipsePath(cr, 0, -20, 62, 62);
  fillOutlined(cr, kHead, 3, Color::hex(0xd8cdb8));
  heartPath(cr, 0, -18, 60);
  fillOutlined(cr, pal::kPink, 3);
  drawDrum(cr, -55, 62, 45, 40, {pal::kBlue, pal::kSilver, DrumPrint::None, true});
  drawDrum(cr, 55, 62, 45, 40, {pal::kTeal, pal::kSilver, DrumPrint::None, true});
  // Comes last, so that it covers the foot of the cymbal stand at x 142.
  drawDrum(cr, 125, -30, 48, 50, {pal::kOrange, pal::kSilver, DrumPrint::Star, false});
}

}  // namespace assets
