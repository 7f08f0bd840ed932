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

class Catalog {
 public:
  void add(std::string name, std::function<Payload()> make);
  // One recipe per number of a "%d" family, e.g. ("uselips%d.png", 1, 12, draw).
  void addFamily(const std::string& pattern, int first, int last, const std::function<Payload(int)>& make);
  // A picture of w x h pixels showing the grid rectangle centred on `centre`, drawn by `draw`.
  void addPicture(std::string name, int w, int h, std::function<void(cairo_t*)> draw, double cx = 0,
                  double cy = 0);
  const std::vector<Recipe>& recipes() const { return recipes_; }

 private:
  std::vector<Recipe> recipes_;
};

// Fills the catalog with every recipe; defined in catalog.cpp, which calls each module's register
// function.
Catalog buildCatalog(const Settings& settings);
// The browser page's pictures (icons, favicon, the turn picture), made apart from the game's assets.
Catalog buildPageCatalog();

}  // namespace assets
