// Picture sets: textures of the 2x set keep the design-unit size of their 1x twin, so that nothing a
// scene lays out, tests or prints changes; files of the set that cannot be used fall back to the 1x.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>

#include "engine/assets.h"
#include "engine/headless/plain_files.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// A picture file of a case: its pixel size, or content that is no PNG.
struct File {
  unsigned w = 0, h = 0;
  const char* broken = nullptr;
};

void put(const TempAssets& assets, const std::string& name, const std::optional<File>& f) {
  if (!f) return;
  if (f->broken)
    assets.write(name, f->broken);
  else
    assets.png(name, f->w, f->h);
}

void makeSetFolder(const TempAssets& assets) {
  std::filesystem::create_directory(assets.dir() + "/2x");
}

TEST(PictureSets, EachTextureComesFromTheSetItsScaleAsksForOrFromTheFolder) {
  const std::string odd = " pixels: not 2 times a whole size; the 1x picture is used)";
  struct Case {
    const char* what;
    std::optional<File> single, twice;
    int scale;
    Size size;
    int setScale;
    bool placeholder;
    Lines lines;
  } cases[] = {
      {"both files", File{100, 50}, File{200, 100}, 2, {100, 50}, 2, false, {}},
      {"the 2x file alone", std::nullopt, File{200, 100}, 2, {100, 50}, 2, false, {}},
      {"the 1x file alone", File{100, 50}, std::nullopt, 2, {100, 50}, 1, false, {}},
      {"the 1x set asked for", File{100, 50}, File{200, 100}, 1, {100, 50}, 1, false, {}},
      {"an odd width",
       File{100, 50},
       File{201, 100},
       2,
       {100, 50},
       1,
       false,
       {"missing 2x/a.png (201x100" + odd}},
      {"an odd height",
       File{100, 50},
       File{200, 99},
       2,
       {100, 50},
       1,
       false,
       {"missing 2x/a.png (200x99" + odd}},
      {"a 2x file that does not decode",
       File{100, 50},
       File{0, 0, "not a png"},
       2,
       {100, 50},
       1,
       false,
       {"missing 2x/a.png (does not decode; the 1x picture is used)"}},
      {"an odd 2x file alone",
       std::nullopt,
       File{201, 101},
       2,
       TextureCache::kPlaceholderSize,
       1,
       true,
       {"missing 2x/a.png (201x101" + odd, "missing a.png"}},
      {"neither file",
       std::nullopt,
       std::nullopt,
       2,
       TextureCache::kPlaceholderSize,
       1,
       true,
       {"missing a.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempAssets assets;
    makeSetFolder(assets);
    put(assets, "a.png", c.single);
    put(assets, "2x/a.png", c.twice);
    engine::testing::Harness h({2048, 1536}, assets.dir(), nullptr, c.scale);
    const Texture* t = h.director().textures().get("a.png");
    EXPECT_EQ(t->size, c.size);
    EXPECT_EQ(t->scale, c.setScale);
    EXPECT_EQ(t->placeholder, c.placeholder);
    if (!c.placeholder) EXPECT_EQ(t->path, assets.dir() + (c.setScale == 2 ? "/2x/a.png" : "/a.png"));
    h.director().textures().get("a.png");
    EXPECT_EQ(h.lines(), c.lines) << "each line once";
  }
}

// The set's folder is the engine's: the game's names stay plain, and none reaches into the folder or
// out of the asset folder.
TEST(PictureSets, NamesWithAFolderAreRefusedAtEveryScale) {
  TempAssets assets;
  makeSetFolder(assets);
  assets.png("a.png", 10, 10);
  assets.png("2x/a.png", 20, 20);
  headless::PlainFiles files;
  const AssetFolder folder(assets.dir(), files);
  for (int scale : {1, 2}) {
    for (const char* name : {"2x/a.png", "../a.png", "2x", ""})
      EXPECT_FALSE(folder.pictureFile(name, scale).has_value()) << name << " at " << scale;
  }
  ASSERT_TRUE(folder.pictureFile("a.png", 2).has_value());
  EXPECT_EQ(folder.pictureFile("a.png", 2)->path, assets.dir() + "/2x/a.png");
  engine::testing::Harness h({2048, 1536}, assets.dir(), nullptr, 2);
  EXPECT_TRUE(h.director().textures().get("2x/a.png")->placeholder);
  EXPECT_EQ(h.lines(), Lines{"missing 2x/a.png"});
}

// A switch of sets (a window resized across the line) moves every known picture whose new file has
// its design size; the others keep the file they have, and nothing already laid out changes size.
TEST(PictureSets, ASwitchMovesTheKnownPicturesThatKeepTheirSize) {
  TempAssets assets;
  makeSetFolder(assets);
  assets.png("a.png", 100, 50);
  assets.png("2x/a.png", 200, 100);
  assets.png("b.png", 40, 40);
  assets.png("2x/b.png", 81, 80);  // odd: not the 2x twin of anything
  assets.png("c.png", 30, 30);     // no 2x twin
  assets.png("d.png", 10, 10);
  assets.png("2x/d.png", 30, 30);  // whole, but not twice d.png
  assets.png("2x/later.png", 64, 32);
  engine::testing::Harness h({1024, 768}, assets.dir(), nullptr, 1);
  TextureCache& cache = h.director().textures();
  const Texture *a = cache.get("a.png"), *b = cache.get("b.png"), *c = cache.get("c.png"),
                *d = cache.get("d.png"), *gone = cache.get("gone.png");
  h.clearLines();
  const std::uint64_t before = cache.generation();

  cache.usePictureScale(2);
  EXPECT_EQ(cache.pictureScale(), 2);
  EXPECT_GT(cache.generation(), before) << "renderers must make their copies again";
  EXPECT_EQ(a->path, assets.dir() + "/2x/a.png");
  EXPECT_EQ(a->scale, 2);
  for (const Texture* kept : {b, c, d}) {
    EXPECT_EQ(kept->path, assets.dir() + "/" + kept->name) << kept->name;
    EXPECT_EQ(kept->scale, 1) << kept->name;
  }
  EXPECT_TRUE(gone->placeholder);
  EXPECT_EQ(gone->size, TextureCache::kPlaceholderSize);
  EXPECT_EQ(a->size, Size(100, 50));
  EXPECT_EQ(b->size, Size(40, 40));
  EXPECT_EQ(d->size, Size(10, 10));
  EXPECT_EQ(h.lines(),
            (Lines{"missing 2x/b.png (81x80 pixels, not 2 times 40x40; the picture shown is kept)",
                   "missing 2x/d.png (30x30 pixels, not 2 times 10x10; the picture shown is kept)"}));
  const Texture* later = cache.get("later.png");
  EXPECT_EQ(later->size, Size(32, 16)) << "a picture first asked for after the switch";
  EXPECT_EQ(later->scale, 2);

  const std::uint64_t atTwice = cache.generation();
  cache.usePictureScale(2);
  EXPECT_EQ(cache.generation(), atTwice) << "no switch, no copies made again";
  cache.usePictureScale(1);
  EXPECT_GT(cache.generation(), atTwice);
  EXPECT_EQ(a->path, assets.dir() + "/a.png");
  EXPECT_EQ(a->scale, 1);
  EXPECT_EQ(later->scale, 2) << "no 1x file: the 2x one stays";
  EXPECT_EQ(later->size, Size(32, 16));
}

// What the core makes of a sprite and an emitter: the same at either scale, but for the texture's
// set.
struct Frame {
  Size content;
  Rect box;
  std::vector<Quad> quads;
  std::vector<int> scales;  // of each quad's texture
  std::string dump;
};

Frame frameAt(const TempAssets& assets, int scale) {
  engine::testing::Harness h({2048, 1536}, assets.dir(), nullptr, scale);
  auto scene = Scene::create();
  auto made = std::make_unique<Layer>();
  made->init();
  Layer* layer = scene->addChild(std::move(made));
  h.run(std::move(scene));
  Sprite* s = layer->addChild(Sprite::create("a.png"));
  s->setPosition(700, 500);
  s->setScale(2, 2);  // as the game scales to a 2048 x 1536 screen
  ParticleSystem* p = layer->addChild(ParticleSystem::create("spark.plist"));
  p->setPosition(300, 300);
  h.advance(0.2f);
  Frame f{s->contentSize(), s->boundingBox(), h.director().drawList().quads(), {}, h.dump()};
  for (Quad& q : f.quads) {
    f.scales.push_back(h.director().textures().byId(q.texture).scale);
    q.texture = 0;  // ids are the cache's own
  }
  EXPECT_TRUE(h.linesStartingWith("missing ").empty());
  return f;
}

TEST(PictureSets, SpritesAndParticlesOfThe2xSetAreLaidOutAndDrawnInTheSameBoxes) {
  TempAssets assets;
  makeSetFolder(assets);
  for (auto [name, w, h] : {std::tuple{"a.png", 100u, 50u}, std::tuple{"spark.png", 16u, 16u}}) {
    assets.png(name, w, h);
    assets.png(std::string("2x/") + name, 2 * w, 2 * h);
  }
  assets.write("spark.plist",
               "<plist><dict><key>maxParticles</key><integer>20</integer>"
               "<key>particleLifespan</key><real>1</real><key>duration</key><real>-1</real>"
               "<key>speed</key><real>50</real><key>angleVariance</key><real>180</real>"
               "<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>8</real>"
               "<key>startColorAlpha</key><real>1</real>"
               "<key>textureFileName</key><string>spark.png</string></dict></plist>");
  const Frame single = frameAt(assets, 1), twice = frameAt(assets, 2);
  EXPECT_EQ(twice.content, Size(100, 50));
  EXPECT_EQ(twice.content, single.content);
  EXPECT_EQ(twice.box.origin, single.box.origin);
  EXPECT_EQ(twice.box.size, single.box.size);
  ASSERT_GT(single.quads.size(), 2u) << "the sprite and some particles";
  EXPECT_EQ(twice.quads, single.quads) << "every quad's corners, colour and blend";
  EXPECT_EQ(twice.dump, single.dump);
  EXPECT_EQ(single.scales, std::vector<int>(single.quads.size(), 1));
  EXPECT_EQ(twice.scales, std::vector<int>(twice.quads.size(), 2));
}

}  // namespace
}  // namespace enginetest
