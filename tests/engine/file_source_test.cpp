// The engine core's own reads go through the file source the platform lends, here one that is not a
// file system at all (as Android's packaged assets are): it has none of its own.
#include "engine/file_source.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// Serves files from memory and remembers every path it was asked about.
class MemoryFiles final : public FileSource {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;

  bool isFile(const std::string& path) override {
    // Noted before the lookup, so that failed requests show up as well.
    asked.push_back(path);
    return files.count(path) > 0;
  }
  std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override {
    asked.push_back(path);
    auto it = files.find(path);
    // A file of exactly maxBytes is still served, as with the plain files.
    if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
    return it->second;
  }
};

TEST(AssetFolder, RefusedNamesNeverReachTheFileSource) {
  MemoryFiles mem;
  mem.files["pkg/a.plist"] = "x";
  AssetFolder folder("pkg", mem);
  EXPECT_TRUE(folder.exists("a.plist"));
  EXPECT_EQ(folder.read("a.plist", 10), "x");
  EXPECT_FALSE(folder.exists("../a.plist"));
  EXPECT_FALSE(folder.read("sub/a.plist", 10).has_value());
  // One entry for exists() and one for read(), both of the plain name. The two refused names left
  // no entry, so they were turned away before the source was asked.
  EXPECT_EQ(mem.asked, (std::vector<std::string>{"pkg/a.plist", "pkg/a.plist"}));
}

class LentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform p;
    p.assetDir = "assets";  // nothing of that name exists on disk: every read is the source's
    // The platform holds plain pointers to members of this fixture and owns none of them.
    p.files = &mem;
    p.images = &images;
    p.audio = &audio;
    p.ads = &ads;
    p.log = &log;
    director = std::make_unique<Director>(p);
    director->runWithScene(Scene::create());
    // Drops what starting the scene recorded, so each test compares only its own lines.
    recorder.clear();
  }

  MemoryFiles mem;
  headless::Recorder recorder;
  headless::RecordingAudio audio{recorder};
  headless::RecordingAds ads{recorder};
  headless::RecordingLog log{recorder};
  headless::PngHeaderImages images;
  // Declared last and so destroyed first, while the services it was lent still exist. For the same
  // reason recorder stands before the services that write to it.
  std::unique_ptr<Director> director;
};

TEST_F(LentFilesTest, ParticleFilesAndSoundsAreLookedUpThroughTheLentSource) {
  mem.files["assets/burst.plist"] =
      "<plist><dict><key>maxParticles</key><integer>5</integer>"
      "<key>particleLifespan</key><real>1</real></dict></plist>";
  mem.files["assets/tap.mp3"] = std::string("\xff\xfb\x90\x00", 4);  // an MPEG frame header
  auto burst = ParticleSystem::create("burst.plist");
  EXPECT_EQ(burst->config().maxParticles, 5);
  EXPECT_TRUE(burst->isActive());
  auto none = ParticleSystem::create("gone.plist");
  EXPECT_FALSE(none->isActive());
  director->audio().playEffect("tap.mp3");
  director->audio().playEffect("gone.mp3");
  EXPECT_EQ(recorder.lines(),
            (std::vector<std::string>{"missing gone.plist", "sfx tap.mp3", "missing gone.mp3"}));
}

TEST_F(LentFilesTest, AParticleFileOverTheLimitIsRefusedUnread) {
  std::string big = "<plist><dict><key>maxParticles</key><integer>5</integer></dict></plist>";
  // Spaces after the closing tag do not spoil the XML, so the file fails for its size alone, one
  // byte over the limit.
  big.resize(EmitterConfig::kMaxFileBytes + 1, ' ');
  mem.files["assets/big.plist"] = big;
  EXPECT_FALSE(ParticleSystem::create("big.plist")->isActive());
  // A file that is too large is reported just like one that is absent.
  EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"missing big.plist"}));
}

}  // namespace
}  // namespace enginetest
