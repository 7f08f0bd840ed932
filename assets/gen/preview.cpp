// Screen previews: each screen is a list of sprites with the game's grid positions and scales.
#include "preview.h"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace assets {
namespace {

// Composes whole screens from the generated PNGs, so that the art can be judged in place. Screens
// are plain lists of sprites on a 1024 x 768 grid with y up; writeScreenPreviews draws each list
// at two picture sizes, first item at the bottom, and names the PNG after the screen. Two
// galleries follow, drawn from layer tables with a different variant in each cell. All drawing
// shares one cache of loaded images, which is released at the end.
enum class Scale { Grid, Button };
// x and y place the middle of the image, not a corner. The position in the list decides what
// covers what.
struct Item {
  std::string image;
  double x, y;  // grid; kCentre means the screen centre
  Scale scale;
};
// The name becomes part of the output file name, so two screens with the same name would overwrite
// each other's picture.
struct Screen {
  std::string name;
  std::vector<Item> items;
};

// Tested by exact comparison and for each axis alone, so no real grid position may be -1.
constexpr double kCentre = -1;

// Builds the lists afresh on each call. Later screens are made by copying and changing earlier
// ones, so the order of the steps below matters.
std::vector<Screen> screens() {
  const Item bgMakeup{"makeupbg.png", kCentre, kCentre, Scale::Grid};
  // The column of four buttons shared by several screens. It is appended after a screen's other
  // sprites and so lies on top of them.
  std::vector<Item> popout = {{"menu.png", 958, 620, Scale::Button},
                              {"home.png", 958, 500, Scale::Button},
                              {"refresh.png", 958, 380, Scale::Button},
                              {"sound.png", 958, 260, Scale::Button}};
  // Builds a makeup screen: background and face, then the layers, the two bottom buttons, the
  // optional style panel and the shared column. Both variants come out named "makeup", so the
  // caller renames them.
  auto makeup = [&](std::vector<std::string> layers, bool panel) {
    Screen s{"makeup", {bgMakeup, {"makeupchar1.png", kCentre, kCentre, Scale::Grid}}};
    // Slot i of `layers` goes to pos[i], so callers must keep this order and pass at most 11
    // names. The points match those of kMakeup in placements.h; a change there has to be repeated
    // here.
    static const double pos[][2] = {{512, 426}, {511, 385}, {513, 416}, {512, 425}, {512, 415}, {512, 457},
                                    {513, 322}, {512, 284}, {512, 284}, {512, 384}, {515, 301}};
    // An empty name draws nothing but still uses up its slot, so the layers after it keep their
    // positions.
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (!layers[i].empty()) s.items.push_back({layers[i], pos[i][0], pos[i][1], Scale::Grid});
    s.items.push_back({"next.png", 966, 51, Scale::Button});
    s.items.push_back({"makeupset.png", 115, 54, Scale::Button});
    if (panel) {
      static const char* btn[] = {"eyeshadowbtn.png", "ilinerbtn.png",  "eyebrowbtn.png",
                                  "iballbtn.png",     "makarabtn.png",  "hairebtn.png",
                                  "earingbtn.png",    "blusherbtn.png", "lipstickbtn.png"};
      // at[i] belongs to btn[i]: one button on top, then two columns of four at x 56 and x 176.
      // The loop's 9 must follow the length of both tables.
      static const double at[][2] = {{115, 160}, {56, 260},  {56, 380},  {56, 490}, {56, 600},
                                     {176, 260}, {176, 380}, {176, 490}, {176, 600}};
      for (int i = 0; i < 9; ++i) s.items.push_back({btn[i], at[i][0], at[i][1], Scale::Button});
    }
    s.items.insert(s.items.end(), popout.begin(), popout.end());
    return s;
  };
  std::vector<Screen> out;
  out.push_back({"home",
                 {{"mainscreenbg.png", kCentre, kCentre, Scale::Grid},
                  {"mainchar.png", 203, 349, Scale::Grid},
                  {"Lumarine.png", 477, 617, Scale::Grid},
                  {"drum.png", 833, 567, Scale::Grid},
                  {"Lesson.png", 828, 465, Scale::Grid},
                  {"maindrum.png", 685, 248, Scale::Grid},
                  {"Play.png", 629, 120, Scale::Button},
                  {"mainsound.png", 968, 53, Scale::Button},
                  {"more.png", 60, 53, Scale::Button}}});
  out.push_back({"characters",
                 {{"levelscreen1bg.png", kCentre, kCentre, Scale::Grid},
                  {"char1.png", 200, 351, Scale::Grid},
                  {"char2.png", 522, 351, Scale::Grid},
                  {"char3.png", 840, 351, Scale::Grid},
                  {"name1.png", 170, 146, Scale::Grid},
                  {"name2.png", 489, 146, Scale::Grid},
                  {"name3.png", 809, 146, Scale::Grid}}});
  out.push_back(makeup({"", "white_eyes.png", "makeup_iball.png", "", "useeyeline1.png", "makeup_eyebrow.png",
                        "", "lipsback.png", "uselips1.png", "usehair1.png", ""},
                       false));
  // Replaces the shared name; otherwise the styled screen would be written over this one.
  out.back().name = "makeup-start";
  out.push_back(makeup({"useeyeshadow2.png", "white_eyes.png", "useiball4.png", "usemakara3.png",
                        "useeyeline3.png", "useeyebrow1.png", "useblusher1.png", "lipsback.png",
                        "uselips4.png", "usehair6.png", "useearing5.png"},
                       true));
  out.back().name = "makeup-styled";
  // Sprites of the small face come before the dress and the hair, so those two can cover them; the
  // earring goes on after the hair. The grid points repeat those of kDressup in placements.h.
  Screen dress{
      "dressup",
      {{"dressupbg.png", kCentre, kCentre, Scale::Grid}, {"dressupchar2.png", kCentre, kCentre, Scale::Grid},
       {"dmshadow2.png", 225, 629, Scale::Grid},         {"dreswhite_eyes.png", 512, 384, Scale::Grid},
       {"dmeyeball4.png", 224, 626, Scale::Grid},        {"dmmakara3.png", 223, 628, Scale::Grid},
       {"dmiliner3.png", 224.45, 626.5, Scale::Grid},    {"dmeyebrow1.png", 224, 636, Scale::Grid},
       {"dmblusher1.png", 225, 603, Scale::Grid},        {"dreslipsback.png", 226, 597, Scale::Grid},
       {"dmlips4.png", 227, 598, Scale::Grid},           {"usedrum1.png", 689, 257, Scale::Grid},
       {"useshoes3.png", 233, 64, Scale::Grid},          {"usebraclet2.png", 135, 407, Scale::Grid},
       {"usedress5.png", 245, 331, Scale::Grid},         {"usedreshair3.png", 229, 612.6, Scale::Grid},
       {"dmearing6.png", 226, 603, Scale::Grid},         {"next.png", 966, 51, Scale::Button},
       {"dressbtn.png", 75, 272, Scale::Button},         {"dressdrumbtn.png", 75, 148, Scale::Button},
       {"dressbresletbtn.png", 68, 404, Scale::Button},  {"dresshairbtn.png", 68, 516, Scale::Button},
       {"dressshoesbtn.png", 68, 624, Scale::Button}}};
  dress.items.insert(dress.items.end(), popout.begin(), popout.end());
  out.push_back(dress);
  Screen stage{"drum-lesson",
               {{"drumbg.png", kCentre, kCentre, Scale::Grid},
                {"drum1.png", 548, 220, Scale::Grid},
                {"f.png", 861, 154, Scale::Button},
                {"g.png", 856, 421, Scale::Button},
                {"d.png", 644, 525, Scale::Button},
                {"s.png", 423, 522, Scale::Button},
                {"x.png", 229, 408, Scale::Button},
                {"z.png", 230, 159, Scale::Button},
                {"back.png", 59, 142, Scale::Button},
                {"replay.png", 61, 45, Scale::Button},
                {"backscreenno.png", 164, 600, Scale::Grid},
                {"line.png", 198, 598, Scale::Grid},
                {"no10.png", 230, 598, Scale::Grid},
                {"no3.png", 161, 598, Scale::Grid}}};
  // Works on copies: the column moves from x 958 to 980 on this screen only, and popout itself
  // keeps its values.
  for (Item i : popout) {
    i.x = 980;
    stage.items.push_back(i);
  }
  out.push_back(stage);
  Screen menu = stage;
  menu.name = "drum-menu";
  // Keeps the background, the drum and the six pads, f to z, and drops what follows. It counts on
  // the order in `stage`: a sprite inserted before z.png would push z.png out of the menu screen.
  menu.items.resize(8);
  for (Item i : std::vector<Item>{{"backscreen.png", 512, 384, Scale::Grid},
                                  {"home.png", 923, 653, Scale::Button},
                                  {"lesson1.png", 429, 552, Scale::Button},
                                  {"lesson2.png", 429, 398, Scale::Button},
                                  {"lesson3.png", 429, 246, Scale::Button},
                                  {"freejam.png", 429, 93, Scale::Button},
                                  {"lessonlock.png", 284, 401, Scale::Button},
                                  {"lessonlock.png", 286, 246, Scale::Button},
                                  {"lessonlock.png", 283, 96, Scale::Button}})
    menu.items.push_back(i);
  out.push_back(menu);
  // Unlike the menu, this keeps the full lesson screen and lays the message over it.
  Screen wrong = stage;
  wrong.name = "drum-wrong";
  for (Item i : std::vector<Item>{{"backscreen.png", kCentre, kCentre, Scale::Grid},
                                  {"wrong.png", 505, 624, Scale::Grid},
                                  {"try_again.png", 507, 334, Scale::Grid}})
    wrong.items.push_back(i);
  out.push_back(wrong);
  return out;
}

// The activity selection: the scroll view's inner container starts with its top edge at the view's
// top, so its children's y are shifted by (view height - inner height); the view scales by grid.
Screen activityScreen(double H) {
  // For H = 768 the container is about 1612.8 high, rounded to float at both steps.
  const double innerH = double(float(float(H * 1.0) * 2.1));
  const double S_h = H;  // the view is as tall as the screen
  // Negative, because the container is taller than the view: about -844.8 for H = 768. The home
  // button at hh + 650 = 1456.4 then lands at y 611.6.
  const double shift = S_h - innerH;
  Screen s{"activities", {{"levelscreen1bg.png", kCentre, kCentre, Scale::Grid}}};
  const double hh = innerH / 2;
  // The first element spells out std::tuple, which fixes the type for the plain braces after it.
  // Positions past x 1024 have their middle beyond the right edge, as the list scrolls sideways.
  for (auto [img, x, y] : {std::tuple{"viewselect1.png", 0.0, hh + 30},
                           {"viewselect2.png", 1100.0, hh + 30},
                           {"viewselect3.png", 2200.0, hh + 30},
                           {"Button.png", 475.0, hh + 95},
                           {"Button.png", 1600.0, hh + 95},
                           {"Button.png", 2700.0, hh + 95},
                           {"home.png", 100.0, hh + 650}})
    s.items.push_back({img, x, y + shift, Scale::Grid});  // view units; the view scales by grid
  return s;
}

// Galleries: eight looks side by side, each a face (or a figure) with a different variant of
// every layer, so the families can be compared at a glance.
struct Layer {
  const char* pattern;
  double x, y;
  // 0 marks a layer with a single image, whose pattern must then have no "%d".
  int count;  // variants cycle 1..count over the cells
};
// Drawn in this order, so later layers cover earlier ones. A count should not exceed the number of
// files in its family, because writeGallery leaves out images it cannot load without reporting
// them.
const Layer kFaceLayers[] = {
    {"makeupchar%d.png", 512, 384, 3}, {"useeyeshadow%d.png", 512, 426, 5}, {"white_eyes.png", 511, 385, 0},
    {"useiball%d.png", 513, 416, 10},  {"usemakara%d.png", 512, 425, 6},    {"useeyeline%d.png", 512, 415, 5},
    {"useeyebrow%d.png", 512, 457, 4}, {"useblusher%d.png", 513, 322, 10},  {"lipsback.png", 512, 284, 0},
    {"uselips%d.png", 512, 284, 12},   {"usehair%d.png", 512, 384, 8},      {"useearing%d.png", 515, 301, 10},
};
// Same rules as the face layers. The dress comes after the shoes and the bracelet and so covers
// them where they overlap.
const Layer kFigureLayers[] = {
    {"dressupchar%d.png", 512, 384, 3},  {"dmshadow%d.png", 225, 629, 5},
    {"dreswhite_eyes.png", 512, 384, 0}, {"dmeyeball%d.png", 224, 626, 10},
    {"dmmakara%d.png", 223, 628, 6},     {"dmiliner%d.png", 224.45, 626.5, 5},
    {"dmeyebrow%d.png", 224, 636, 4},    {"dmblusher%d.png", 225, 603, 10},
    {"dreslipsback.png", 226, 597, 0},   {"dmlips%d.png", 227, 598, 12},
    {"useshoes%d.png", 233, 64, 8},      {"usebraclet%d.png", 135, 407, 4},
    {"usedress%d.png", 245, 331, 8},     {"usedreshair%d.png", 229, 612.6, 8},
    {"dmearing%d.png", 226, 603, 10},
};

std::string nameOf(const Layer& l, int cell) {
  std::string s = l.pattern;
  auto at = s.find("%d");
  // With count 3 the cells 0 to 7 get variants 1, 2, 3, 1, 2, 3, 1, 2; with count 10 only 1 to 8
  // appear. The modulo runs only when "%d" is found, so a count of 0 never divides.
  if (at != std::string::npos) s.replace(at, 2, std::to_string(cell % l.count + 1));
  return s;
}

template <std::size_t N>
void writeGallery(const Layer (&layers)[N], double cropX, double cropW, const std::string& path,
                  const std::function<cairo_surface_t*(const std::string&)>& image) {
  // A cell shows the full grid height of 768 in 256 pixels, a scale of one third. With cropW 584
  // the picture is int(8 * 584 / 3) = 1557 pixels wide.
  const double cell = 256, scale = cell / 768;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(8 * cropW * scale), int(cell));
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.97, 0.93, 1);
  cairo_paint(cr);
  for (int c = 0; c < 8; ++c) {
    cairo_save(cr);
    cairo_rectangle(cr, c * cropW * scale, 0, cropW * scale, cell);
    // Without the clip, sprites wider than the crop would spill into the neighbouring cells. The
    // restore after the layers lifts it again.
    cairo_clip(cr);
    // Puts grid x = cropX on the left edge of cell c. It must come before the scaling, as it is
    // measured in output pixels.
    cairo_translate(cr, c * cropW * scale - cropX * scale, 0);
    cairo_scale(cr, scale, scale);
    for (const Layer& l : layers) {
      cairo_surface_t* img = image(nameOf(l, c));
      if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) continue;
      double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
      // Turns the y-up centre into the top left corner that cairo expects: an image 100 high at y
      // 426 starts at 768 - 426 - 50 = 292.
      cairo_set_source_surface(cr, img, l.x - w / 2, 768 - l.y - h / 2);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(out, path.c_str());
  cairo_surface_destroy(out);
}

}  // namespace

std::string writeScreenPreviews(const std::string& assetDir, const std::string& outDir) {
  std::filesystem::create_directories(outDir);
  std::map<std::string, cairo_surface_t*> cache;
  // Loads each file once and keeps the result under its name. A failed load is kept too, as a
  // surface with an error status, so every user has to check the status before drawing.
  auto image = [&](const std::string& n) {
    auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    return cache[n] = cairo_image_surface_create_from_png((assetDir + "/" + n).c_str());
  };
  std::string error;
  for (auto [W, H] : {std::pair{1024.0, 768.0}, std::pair{1280.0, 720.0}}) {
    std::vector<Screen> all = screens();
    // Added for each size because its layout depends on the height; the other lists are the same
    // for both.
    all.push_back(activityScreen(H));
    for (const Screen& s : all) {
      cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(W), int(H));
      cairo_t* cr = cairo_create(out);
      const double sw = W / 1024, sh = H / 768;
      for (const Item& it : s.items) {
        cairo_surface_t* img = image(it.image);
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
          // A bad image does not stop the run: the rest of the screen is still drawn and saved.
          // Only the last such message is returned.
          error = it.image + ": cannot read it";
          continue;
        }
        double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        // At 1280 x 720 sw is 1.25 and sh 0.9375, so "next.png" at (966, 51) goes to x 1207.5 and
        // y 47.8, which is 672.2 from the top.
        double x = it.x == kCentre ? W / 2 : sw * it.x, y = it.y == kCentre ? H / 2 : sh * it.y;
        // Grid sprites stretch with the screen, while buttons use the mean of both factors and
        // keep their shape: 1.09375 each way at 1280 x 720.
        double sx = it.scale == Scale::Button ? (sw + sh) / 2 : sw,
               sy = it.scale == Scale::Button ? (sw + sh) / 2 : sh;
        cairo_save(cr);
        cairo_translate(cr, x, H - y);  // the grid is y up, the picture y down
        cairo_scale(cr, sx, sy);
        // Shifts by half the unscaled size, as the scale is already set, so the middle of the
        // image lands on the translated point.
        cairo_set_source_surface(cr, img, -iw / 2, -ih / 2);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      cairo_destroy(cr);
      std::string path =
          outDir + "/" + s.name + "-" + std::to_string(int(W)) + "x" + std::to_string(int(H)) + ".png";
      cairo_surface_write_to_png(out, path.c_str());
      cairo_surface_destroy(out);
    }
  }
  // The crop picks the part of the grid that each cell shows: x 220 to 804 for faces, x 40 to 420
  // for figures.
  writeGallery(kFaceLayers, 220, 584, outDir + "/gallery-faces.png", image);
  writeGallery(kFigureLayers, 40, 380, outDir + "/gallery-figures.png", image);
  // Has to wait for the galleries, which still draw from the cached surfaces.
  for (auto& [n, s] : cache) cairo_surface_destroy(s);
  return error;
}

}  // namespace assets
