// lumarine_assetgen: generates every asset named in the manifest into a folder.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "contact_sheet.h"
#include "core/catalog.h"
#include "core/manifest.h"
#include "core/runner.h"
#include "preview.h"

namespace {

// Parses the options, loads the manifest, builds a catalog of recipes (the page's or the game's)
// and checks that both name the same files before anything is generated. runRecipes then fills the
// output folder, and the optional contact sheet and previews are made from it afterwards. A
// failing step ends the program: a bad command line exits with 2, a later error with 1.
constexpr const char* kUsage =
    "usage: lumarine_assetgen --manifest FILE --particles DIR --out DIR [options]\n"
    "  --manifest FILE       the list of file names to make\n"
    "  --particles DIR       the text sources of the particle files\n"
    "  --page                the browser page's pictures (page-manifest.txt) instead of the game's\n"
    "  --out DIR             where the files go (assets not in the manifest are removed)\n"
    "  --cache FILE          remember input fingerprints here, to skip re-encoding\n"
    "  --jobs N              threads (default: one per core)\n"
    "  --contact-sheet FILE  also write one PNG showing every image with its name\n"
    "  --previews DIR        also write each screen composed as the game lays it out\n"
    "  --flite CMD           the flite command (default: " LUMARINE_FLITE ")\n";

int usageError(const std::string& msg) {
  std::fprintf(stderr, "lumarine_assetgen: %s\n%s", msg.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestPath, outDir, sheet, previews;
  bool page = false;
  assets::Settings settings;
  settings.flite = LUMARINE_FLITE;
  assets::RunOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Handled before the check for a value below, since --page takes none and would be refused as
    // the last argument.
    if (a == "--page") {
      page = true;
      continue;
    }
    if (i + 1 >= argc) return usageError("missing value after " + a);
    std::string v = argv[++i];
    if (a == "--manifest")
      manifestPath = v;
    else if (a == "--particles")
      settings.particleDir = v;
    else if (a == "--out")
      outDir = v;
    else if (a == "--cache")
      options.cachePath = v;
    else if (a == "--contact-sheet")
      sheet = v;
    else if (a == "--previews")
      previews = v;
    else if (a == "--flite")
      settings.flite = v;
    else if (a == "--jobs") {
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // Anything after the digits leaves *end set, so "4x" is refused; an empty value parses as 0
      // and a huge one as LONG_MAX, both out of range.
      if (*end || n < 1 || n > 256) return usageError("--jobs needs a number from 1 to 256");
      options.jobs = unsigned(n);
    } else {
      return usageError("unknown option " + a);
    }
  }
  // --page needs no particle folder, since buildPageCatalog is not given the settings.
  if (manifestPath.empty() || outDir.empty() || (settings.particleDir.empty() && !page))
    return usageError("--manifest, --particles and --out are required");
  options.outDir = outDir;

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> errors;
  assets::Manifest manifest = assets::Manifest::load(manifestPath, errors);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  // Stops only after the whole list is printed, so one run shows every error that load reported.
  if (!errors.empty()) return 1;

  assets::Catalog catalog;
  try {
    catalog = page ? assets::buildPageCatalog() : assets::buildCatalog(settings);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumarine_assetgen: %s\n", e.what());
    return 1;
  }
  // The manifest and the recipes must name the same files, no more and no fewer.
  std::set<std::string> made;  // the 2x/ twins come with their pictures
  // Only names at scale 1 are compared: the manifest does not list the twins, and the second loop
  // below would report each of them as a mismatch.
  for (const auto& r : catalog.recipes())
    if (r.scale == 1) made.insert(r.name);
  int mismatches = 0;
  for (const auto& n : manifest.names())
    if (!made.count(n)) {
      std::fprintf(stderr, "lumarine_assetgen: %s is in the manifest but nothing makes it\n", n.c_str());
      ++mismatches;
    }
  for (const auto& n : made)
    if (!manifest.contains(n)) {
      std::fprintf(stderr, "lumarine_assetgen: %s is made but not in the manifest\n", n.c_str());
      ++mismatches;
    }
  // Must stay ahead of runRecipes, which removes asset files that no recipe names: a recipe left
  // out by mistake would cost its file on disk.
  if (mismatches) return 1;

  assets::RunReport report = assets::runRecipes(catalog.recipes(), options);
  for (const auto& e : report.errors) std::fprintf(stderr, "lumarine_assetgen: %s\n", e.c_str());
  // The sheet and previews are skipped when a recipe failed, as its picture in the folder may be
  // absent or out of date.
  if (!report.errors.empty()) return 1;
  if (!sheet.empty()) {
    std::string err = assets::writeContactSheet(outDir, manifest.names(), sheet);
    if (!err.empty()) {
      std::fprintf(stderr, "lumarine_assetgen: %s\n", err.c_str());
      return 1;
    }
  }
  if (!previews.empty()) {
    std::string err = assets::writeScreenPreviews(outDir, previews);
    if (!err.empty()) {
      std::fprintf(stderr, "lumarine_assetgen: %s\n", err.c_str());
      return 1;
    }
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The file count includes the 2x/ twins, so it can be higher than the number of names in the
  // manifest.
  std::printf("assets: %zu files, %d encoded, %d written, %d removed in %.2f s\n", catalog.recipes().size(),
              report.encoded, report.written, report.removed, secs);
  std::fflush(stdout);
  // cairo and fontconfig keep font caches for the life of the process; freeing them keeps the
  // sanitizer build's leak check about our own memory.
  cairo_debug_reset_static_data();
  // Must follow the cairo reset: cairo's font caches hold fontconfig objects, which have to be
  // released before fontconfig shuts down.
  FcFini();
  return 0;
}
