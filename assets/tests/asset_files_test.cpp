// What the generator made: exactly the manifest's files, each one decoding and fit for the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "core/manifest.h"
#include "image_probe.h"
#include "mp3_probe.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

const Manifest& manifest() {
  static const Manifest m = [] {
    std::vector<std::string> errors;
    Manifest parsed = Manifest::load(LUMARINE_ASSET_MANIFEST, errors);
    EXPECT_TRUE(errors.empty());
    return parsed;
  }();
  return m;
}

std::string pathOf(const std::string& name) {
  return std::string(LUMARINE_ASSET_DIR) + "/" + name;
}

std::string bytesOf(const std::string& name) {
  std::ifstream in(pathOf(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> namesWith(const std::string& ext) {
  std::vector<std::string> out;
  for (const auto& n : manifest().names())
    if (extensionOf(n) == ext) out.push_back(n);
  return out;
}

double db(double linear) {
  return 20 * std::log10(std::max(linear, 1e-9));
}

TEST(GeneratedFolder, HoldsExactlyTheManifestsFilesAndNoneEmpty) {
  // The build keeps this folder's own CMake files here too (the folder doubles as the build
  // directory of assets/); every file of an asset kind must be one the manifest lists.
  std::set<std::string> onDisk;
  for (const auto& e : fs::directory_iterator(LUMARINE_ASSET_DIR)) {
    std::string ext = extensionOf(e.path().filename().string());
    if (e.is_regular_file() &&
        (ext == ".png" || ext == ".mp3" || ext == ".plist" || ext == ".wav" || ext == ".tmp"))
      onDisk.insert(e.path().filename().string());
  }
  std::set<std::string> listed(manifest().names().begin(), manifest().names().end());
  for (const auto& n : listed) {
    EXPECT_TRUE(onDisk.count(n)) << n << " was not generated";
    if (onDisk.count(n)) {
      EXPECT_GT(fs::file_size(pathOf(n)), 0u) << n;
    }
  }
  for (const auto& n : onDisk) EXPECT_TRUE(listed.count(n)) << n << " is generated but not in the manifest";
}

// The dress-up studio shows these when a category was never chosen: nothing at all.
const std::set<std::string> kNoChoice = {"dmshadow0.png", "dmmakara0.png", "dmblusher0.png", "dmearing0.png"};

TEST(GeneratedImages, DecodeAndShowSomething) {
  for (const auto& name : namesWith(".png")) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(test::hasPngSignature(bytesOf(name)));
    test::Image img(pathOf(name));
    ASSERT_TRUE(img.ok());
    EXPECT_GT(img.width(), 0);
    EXPECT_LE(img.width(), 2048);
    EXPECT_LE(img.height(), 2048);
    int opaque = img.countAlphaAbove(100);  // blusher is a soft tint, never fully opaque
    if (kNoChoice.count(name)) {
      EXPECT_EQ(img.countAlphaAbove(0), 0) << "must be fully transparent";
    } else {
      EXPECT_GT(opaque, 0) << "shows nothing";
    }
  }
}

TEST(GeneratedImages, FullScreenBackgroundsCoverTheScreen) {
  for (const char* name :
       {"mainscreenbg.png", "levelscreen1bg.png", "makeupbg.png", "dressupbg.png", "drumbg.png"}) {
    test::Image img(pathOf(name));
    ASSERT_TRUE(img.ok()) << name;
    EXPECT_EQ(img.width(), 1024) << name;
    EXPECT_EQ(img.height(), 768) << name;
    EXPECT_EQ(img.countAlphaAbove(254), 1024 * 768) << name << " has see-through pixels";
  }
  // The veil over the stage hides the kit behind the lesson menu and the try-again screen.
  test::Image veil(pathOf("backscreen.png"));
  ASSERT_TRUE(veil.ok());
  EXPECT_EQ(veil.countAlphaAbove(210), veil.width() * veil.height());
}

// Pictures that stand free on the title screen and the activity strip are not cut off at their
// edges (a soft shadow may reach them; a drum's rim or a stick may not).
TEST(GeneratedImages, FreeStandingPicturesAreNotCutAtTheirEdges) {
  for (const char* name : {"mainchar.png", "Lumarine.png", "drum.png", "maindrum.png", "Play.png",
                           "viewselect1.png", "viewselect2.png", "viewselect3.png"}) {
    test::Image img(pathOf(name));
    ASSERT_TRUE(img.ok()) << name;
    int cut = 0;
    for (int x = 0; x < img.width(); ++x)
      cut += (img.alpha(x, 0) > 80) + (img.alpha(x, img.height() - 1) > 80);
    for (int y = 0; y < img.height(); ++y)
      cut += (img.alpha(0, y) > 80) + (img.alpha(img.width() - 1, y) > 80);
    EXPECT_EQ(cut, 0) << name << " is cut off at its edge";
  }
}

// An activity picture's left half shows at the right of the page before it, next to that page's GO:
// it is empty, so that nothing there looks like something to tap.
TEST(GeneratedImages, ActivityPicturesShowNothingOnTheirLeftHalf) {
  for (const char* name : {"viewselect1.png", "viewselect2.png", "viewselect3.png"}) {
    test::Image img(pathOf(name));
    ASSERT_TRUE(img.ok()) << name;
    int shown = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width() / 2; ++x) shown += img.alpha(x, y) > 0;
    EXPECT_EQ(shown, 0) << name;
  }
}

// Two variants of a family must differ where a child can see it, not just in their bytes.
int visiblyDifferentPixels(const std::string& a, const std::string& b) {
  cairo_surface_t* sa = cairo_image_surface_create_from_png(pathOf(a).c_str());
  cairo_surface_t* sb = cairo_image_surface_create_from_png(pathOf(b).c_str());
  int count = 0;
  if (cairo_image_surface_get_width(sa) == cairo_image_surface_get_width(sb) &&
      cairo_image_surface_get_height(sa) == cairo_image_surface_get_height(sb)) {
    const unsigned char *pa = cairo_image_surface_get_data(sa), *pb = cairo_image_surface_get_data(sb);
    int stride = cairo_image_surface_get_stride(sa), h = cairo_image_surface_get_height(sa);
    int w = cairo_image_surface_get_width(sa);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w * 4; x += 4) {
        const unsigned char *qa = pa + y * stride + x, *qb = pb + y * stride + x;
        int diff = 0;
        for (int c = 0; c < 4; ++c) diff = std::max(diff, std::abs(int(qa[c]) - int(qb[c])));
        count += diff > 24;
      }
  } else {
    count = 1 << 30;  // a different size is a different picture
  }
  cairo_surface_destroy(sa);
  cairo_surface_destroy(sb);
  return count;
}

TEST(GeneratedImages, EveryVariantOfAFamilyIsVisiblyDifferent) {
  for (const ManifestEntry& e : manifest().entries()) {
    if (!e.ranged || extensionOf(e.pattern) != ".png") continue;
    for (int i = e.first; i <= e.last; ++i)
      for (int j = i + 1; j <= e.last; ++j) {
        std::string a = expandPattern(e.pattern, i), b = expandPattern(e.pattern, j);
        EXPECT_GE(visiblyDifferentPixels(a, b), 40) << a << " and " << b << " look the same";
      }
  }
}

TEST(GeneratedSounds, DecodeCleanlyAndStayBelowMinusOneDecibel) {
  for (const auto& name : namesWith(".mp3")) {
    SCOPED_TRACE(name);
    std::string bytes = bytesOf(name);
    EXPECT_TRUE(test::startsWithFrameSync(bytes));
    test::Decoded d = test::decodeMp3(bytes);
    ASSERT_EQ(d.error, "");
    EXPECT_TRUE(d.tagged) << "no LAME tag: players would add a gap";
    EXPECT_EQ(d.rate, 44100);
    float peak = 0;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(db(peak), -1.0) << "too loud";
    EXPECT_GT(db(peak), -20.0) << "too quiet";
    if (name == "background4.mp3") continue;
    EXPECT_GT(d.seconds(), 0.05);
    EXPECT_LT(d.seconds(), 2.5) << "effects are short";
    // Gentle ends: no click as a sound starts or stops.
    const std::size_t head = std::size_t(d.rate / 1000) * std::size_t(d.channels), tail = head * 5;
    ASSERT_GT(d.samples.size(), head + tail);
    float headPeak = 0, tailPeak = 0;
    for (std::size_t i = 0; i < head; ++i) headPeak = std::max(headPeak, std::fabs(d.samples[i]));
    for (std::size_t i = d.samples.size() - tail; i < d.samples.size(); ++i)
      tailPeak = std::max(tailPeak, std::fabs(d.samples[i]));
    EXPECT_LT(db(headPeak), -26.0) << "starts with a click";
    EXPECT_LT(db(tailPeak), -40.0) << "is cut off at the end";
  }
}

TEST(GeneratedSounds, TheMusicIsALongSeamlessLoop) {
  test::Decoded d = test::decodeMp3(bytesOf("background4.mp3"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.channels, 2);
  EXPECT_GE(d.seconds(), 20.0);
  // The jump from the last sample back to the first must be no bigger than the steps the music
  // itself takes almost everywhere.
  std::vector<float> steps;
  for (std::size_t i = 2; i < d.samples.size(); i += 2)
    steps.push_back(std::fabs(d.samples[i] - d.samples[i - 2]));
  std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 0.99), steps.end());
  const float typical = steps[std::size_t(steps.size() * 0.99)];
  for (int c = 0; c < 2; ++c) {
    float jump = std::fabs(d.samples[std::size_t(c)] - d.samples[d.samples.size() - 2 + std::size_t(c)]);
    EXPECT_LE(jump, typical) << "channel " << c << " clicks at the loop point";
  }
}

TEST(GeneratedSounds, IntroductionsAreWordsNotBlips) {
  for (const char* name :
       {"EyeBrow.mp3", "Eyeshadow.mp3", "iball.mp3", "Eyeliner.mp3", "Lipstick1.mp3", "hairstyle (1).mp3",
        "Blusher.mp3", "Dresup1.mp3", "Shoes (2).mp3", "Bracletvocal.mp3"}) {
    test::Decoded d = test::decodeMp3(bytesOf(name));
    ASSERT_EQ(d.error, "") << name;
    EXPECT_GT(d.seconds(), 0.35) << name;
    EXPECT_LT(d.seconds(), 2.0) << name;
  }
}

TEST(GeneratedParticles, AreFiniteBurstsWithTheirOwnTextures) {
  const char* const kNumbers[] = {"maxParticles",
                                  "particleLifespan",
                                  "particleLifespanVariance",
                                  "duration",
                                  "emitterType",
                                  "angle",
                                  "angleVariance",
                                  "speed",
                                  "speedVariance",
                                  "gravityx",
                                  "gravityy",
                                  "radialAcceleration",
                                  "tangentialAcceleration",
                                  "startParticleSize",
                                  "startParticleSizeVariance",
                                  "finishParticleSize",
                                  "finishParticleSizeVariance",
                                  "rotationStart",
                                  "rotationEnd",
                                  "startColorRed",
                                  "startColorGreen",
                                  "startColorBlue",
                                  "startColorAlpha",
                                  "finishColorRed",
                                  "finishColorGreen",
                                  "finishColorBlue",
                                  "finishColorAlpha",
                                  "sourcePositionVariancex",
                                  "sourcePositionVariancey",
                                  "maxRadius",
                                  "minRadius",
                                  "rotatePerSecond",
                                  "blendFuncSource",
                                  "blendFuncDestination"};
  for (const auto& name : namesWith(".plist")) {
    SCOPED_TRACE(name);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(pathOf(name).c_str()));
    pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict);
    std::map<std::string, pugi::xml_node> values;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
      values[k.text().get()] = k.next_sibling();
    for (const char* key : kNumbers) {
      ASSERT_TRUE(values.count(key)) << key;
      std::string tag = values[key].name();
      EXPECT_TRUE(tag == "real" || tag == "integer") << key;
      EXPECT_TRUE(std::isfinite(values[key].text().as_double(NAN))) << key;
    }
    double duration = values["duration"].text().as_double();
    EXPECT_GE(duration, 0.5);
    EXPECT_LE(duration, 1.5);
    EXPECT_GT(values["maxParticles"].text().as_int(), 0);
    int type = values["emitterType"].text().as_int(-1);
    EXPECT_TRUE(type == 0 || type == 1);
    ASSERT_TRUE(values.count("textureFileName"));
    std::string texture = values["textureFileName"].text().get();
    EXPECT_TRUE(manifest().contains(texture)) << texture;
    test::Image tex(pathOf(texture));
    EXPECT_TRUE(tex.ok()) << texture;
    EXPECT_LE(tex.width(), 64);
  }
}

}  // namespace
}  // namespace assets

namespace assets {
namespace {

// The share of a sound's energy below `lowHz` and above `highHz`, from two-pole filters: enough
// to tell a kick from a hi-hat.
struct Bands {
  double low = 0, high = 0;
};
Bands bandShares(const std::vector<float>& x, int rate, double lowHz, double highHz) {
  auto biquad = [&](double f, bool highPass) {
    double w = 2 * M_PI * f / rate, q = 0.7071, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double b0 = highPass ? (1 + c) / 2 : (1 - c) / 2, b1 = highPass ? -(1 + c) : 1 - c, b2 = b0;
    double a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, energy = 0;
    for (float v : x) {
      double y = (b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      energy += y * y;
    }
    return energy;
  };
  double total = 0;
  for (float v : x) total += double(v) * v;
  return {biquad(lowHz, false) / total, biquad(highHz, true) / total};
}

TEST(GeneratedSounds, DrumsSoundLikeTheirDrums) {
  struct Expect {
    const char* file;
    double minLow, maxLow, minHigh, maxHigh;  // shares below 200 Hz and above 5 kHz
  };
  const Expect drums[] = {
      {"smotthdrum.mp3", 0.6, 1, 0, 0.05},  // kick: nearly all low
      {"loop2.mp3", 0, 0.05, 0.5, 1},       // hi-hat: nearly all high
      {"loop1.mp3", 0, 0.6, 0.05, 0.6},     // snare: body and wires
      {"lesso2loop2.mp3", 0.5, 1, 0, 0.1},  // floor tom: low
      {"less2loop1.mp3", 0, 0.5, 0, 0.1},   // high tom: above the kick, no sizzle
      {"roll.mp3", 0, 0.6, 0.05, 0.6},      // a snare roll
  };
  for (const Expect& e : drums) {
    test::Decoded d = test::decodeMp3(bytesOf(e.file));
    ASSERT_EQ(d.error, "") << e.file;
    Bands b = bandShares(d.samples, d.rate, 200, 5000);
    EXPECT_GE(b.low, e.minLow) << e.file << " low " << b.low << " high " << b.high;
    EXPECT_LE(b.low, e.maxLow) << e.file;
    EXPECT_GE(b.high, e.minHigh) << e.file;
    EXPECT_LE(b.high, e.maxHigh) << e.file;
  }
}

}  // namespace
}  // namespace assets
