// Every recipe the generator knows, by file name; each art, sound and particle module adds its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/payload.h"

namespace assets {

struct Settings {
  std::string particleDir;  // the small text sources of the particle files
  std::string flite;        // the speech synthesiser's command
};

// Pictures are drawn once per scale of the catalog: at 1 under their own name and, in the game's
// catalog, at 2 into 2x/ (scaledName), for screens that show the design grid magnified.
class Catalog {
 public:
  // `doubleSize`: every picture also gets its 2x/ twin.
  explicit Catalog(bool doubleSize = true);
  // Sounds and text files. A picture added here would have no twin (the asset tests look for them).
  void add(std::string name, std::function<Payload()> make);
  // One recipe per number of a "%d" family, e.g. ("uselips%d.png", 1, 12, draw).
  void addFamily(const std::string& pattern, int first, int last, const std::function<Payload(int)>& make);
  // A picture drawn by `make` at a number of pixels per grid point, once per scale of the catalog.
  void addPicture(const std::string& name, const std::function<Payload(int scale)>& make);
  void addPictureFamily(const std::string& pattern, int first, int last,
                        const std::function<Payload(int n, int scale)>& make);
  // A picture of w x h grid points showing the grid rectangle centred on `centre`, drawn by `draw`.
  void addPicture(const std::string& name, int w, int h, std::function<void(cairo_t*)> draw, double cx = 0,
                  double cy = 0);
  const std::vector<Recipe>& recipes() const { return recipes_; }

 private:
  std::vector<int> scales_;
  std::vector<Recipe> recipes_;
};

// Fills the catalog with every recipe; defined in catalog.cpp, which calls each module's register
// function.
Catalog buildCatalog(const Settings& settings);
// The browser page's pictures (icons, favicon, the turn picture), made apart from the game's assets.
Catalog buildPageCatalog();

}  // namespace assets
