// Recipes of every round button: one table row each, a badge of a colour with its icon.
#include "art/icons.h"
#include "art/palette.h"
#include "art/register.h"

namespace assets {
namespace {

struct ButtonSpec {
  const char* name;
  int size;  // pixels; the hit box of a plain sprite is its image
  Color face;
  IconFn icon;
};

// Sizes keep every target apart at 1024 x 768 and at 1280 x 720 (the layout tests check it).
const ButtonSpec kButtons[] = {
    {"menu.png", 76, pal::kPurple, icon::gear},
    {"home.png", 76, pal::kBlue, icon::house},
    {"refresh.png", 76, pal::kGreen, icon::refresh},
    {"sound.png", 76, pal::kOrange, icon::speaker},
    {"mute.png", 76, Color::hex(0x9a8fb0), icon::speakerMuted},
    {"mainsound.png", 80, pal::kOrange, icon::speaker},
    {"mainmute.png", 80, Color::hex(0x9a8fb0), icon::speakerMuted},
    {"more.png", 80, pal::kTeal, icon::moreGrid},
    {"back.png", 76, pal::kBlue, icon::arrowLeft},
    {"replay.png", 76, pal::kOrange, icon::replay},
    {"makeupset.png", 84, pal::kHotPink, icon::palette},
    // Makeup categories.
    {"eyeshadowbtn.png", 80, pal::kPurple, icon::eyeShadow},
    {"ilinerbtn.png", 80, pal::kBlue, icon::eyeLiner},
    {"eyebrowbtn.png", 80, pal::kOrange, icon::eyeBrow},
    {"iballbtn.png", 80, pal::kTeal, icon::eyeBall},
    {"makarabtn.png", 80, pal::kPink, icon::mascara},
    {"hairebtn.png", 80, pal::kYellow, icon::comb},
    {"earingbtn.png", 80, pal::kGreen, icon::earring},
    {"blusherbtn.png", 80, pal::kRed, icon::blusher},
    {"lipstickbtn.png", 80, pal::kHotPink, icon::lipstick},
    // Wardrobe categories.
    {"dressbtn.png", 88, pal::kPink, icon::dress},
    {"dressdrumbtn.png", 88, pal::kOrange, icon::drum},
    {"dressshoesbtn.png", 88, pal::kTeal, icon::shoe},
    {"dressbresletbtn.png", 88, pal::kPurple, icon::bracelet},
    {"dresshairbtn.png", 88, pal::kYellow, icon::hairBow},
};

}  // namespace

void registerButtonAssets(Catalog& c) {
  for (const ButtonSpec& b : kButtons) {
    c.addPicture(b.name, b.size, b.size, [&b](cairo_t* cr) {
      drawBadge(cr, b.size / 2.0, b.face);
      double s = (b.size / 2.0 - 9) / 30;  // icons are drawn to fit radius 30
      cairo_scale(cr, s, s);
      b.icon(cr);
    });
  }
}

}  // namespace assets
