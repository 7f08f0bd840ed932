// Asset names, missing files and the audio service's state rules.
#include "engine/assets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/headless/plain_files.h"
#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

TEST(AssetFolder, OnlyPlainFileNamesAreAccepted) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"play.png", true},     {"makeupchar1.png", true},
      {"a b.mp3", true},      {"", false},
      {".", false},           {"..", false},
      {"../x.png", false},    {"a/b.png", false},
      {"/etc/passwd", false}, {"a\\b.png", false},
      {"x..png", false},      {"dir/", false},
  };
  // Two dots in a row are refused wherever they stand, so "x..png" fails although it names no
  // parent folder, while a space or a single dot inside a name is accepted.
  for (const Case& c : cases) EXPECT_EQ(AssetFolder::isPlainName(c.name), c.plain) << c.name;
  // The length of 7 keeps the zero byte in the view; without it the view would end after "a",
  // which is a plain name. A path handed on as a C string would be cut at the same place.
  EXPECT_FALSE(AssetFolder::isPlainName(std::string_view("a\0b.png", 7)));
  headless::PlainFiles files;
  EXPECT_FALSE(AssetFolder("/tmp", files).pathOf("../etc/passwd").has_value());
}

class AssetsTest : public EngineTest {
 protected:
  AudioEngine& audio() { return harness->director().audio(); }
};

TEST_F(AssetsTest, AMissingImageIsAVisiblePlaceholderReportedOnce) {
  // Drops the lines written while the fixture was set up, so the list below can be compared whole.
  harness->clearLines();
  Sprite* s1 = add(Sprite::create("nothere.png"));
  Sprite* s2 = add(Sprite::create("nothere.png"));
  assets.write("broken.png", "not a png at all");
  Sprite* s3 = add(Sprite::create("broken.png"));
  // A refused name goes the same way as a missing file: it is reported as it was given and gets
  // the placeholder.
  Sprite* s4 = add(Sprite::create("../a.png"));
  EXPECT_EQ(harness->lines(),
            (std::vector<std::string>{"missing nothere.png", "missing broken.png", "missing ../a.png"}));
  for (Sprite* s : {s1, s2, s3, s4}) {
    EXPECT_EQ(s->contentSize(), TextureCache::kPlaceholderSize);
    EXPECT_TRUE(s->texture()->placeholder);
  }
  s1->setPosition(100, 100);
  // The quads are made when a frame is drawn, so one has to run before the draw list can be looked
  // at.
  harness->frames(1);
  EXPECT_FALSE(harness->director().drawList().quads().empty()) << "a placeholder must stay visible";
}

TEST_F(AssetsTest, SettingAnImageKeepsPositionScaleVisibilityAndZ) {
  Sprite* s = add(Sprite::create("a.png"), 7);
  s->setPosition(10, 20);
  s->setScale(2, 3);
  s->setVisible(false);
  s->setTexture("b.png");
  EXPECT_EQ(s->position(), Vec2(10, 20));
  EXPECT_EQ(s->scaleX(), 2);
  EXPECT_EQ(s->scaleY(), 3);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(s->localZOrder(), 7);
  // The size follows the new picture and leaves out the scale of 2 by 3, which is kept apart.
  EXPECT_EQ(s->contentSize(), Size(40, 40));
  EXPECT_EQ(s->imageName(), "b.png");
}

TEST_F(AssetsTest, AMissingSoundIsSilenceWithOneLine) {
  harness->clearLines();
  audio().playEffect("gone.mp3");
  audio().playEffect("gone.mp3");
  // Effects and music share the record of missing files: two effect requests and this one give a
  // single line.
  audio().playBackgroundMusic("gone.mp3", true);
  audio().playEffect("click.mp3");
  EXPECT_EQ(harness->lines(), (std::vector<std::string>{"missing gone.mp3", "sfx click.mp3"}));
  EXPECT_EQ(audio().musicState(), AudioEngine::MusicState::Stopped);
}

// A sound that exists but will not decode (noise, text, a tag with nothing behind it) is reported as
// a missing one is, whatever backend plays: silence and one line, no "sfx" line.
TEST_F(AssetsTest, AnUndecodableSoundIsSilenceWithOneMissingLine) {
  // Five escaped bytes and the seven letters of "garbage" make 12. The letter g is not a hex
  // digit, so it ends the last escape.
  assets.write("noise.mp3", std::string("\x13\x9a\xfe\x01\x77garbage", 12));
  assets.write("text.mp3", "not a sound at all");
  // Three letters, the 0x04 and six zero bytes make 10; without the length the string would stop
  // at the first zero.
  assets.write("tag.mp3", std::string("ID3\x04\0\0\0\0\0\0", 10));
  harness->clearLines();
  // Nine requests for three names must give three lines, so a failed decoding is remembered for
  // each name.
  for (int i = 0; i < 3; ++i)
    for (const char* name : {"noise.mp3", "text.mp3", "tag.mp3"}) audio().playEffect(name);
  audio().playBackgroundMusic("noise.mp3", true);
  audio().playEffect("click.mp3");
  EXPECT_EQ(harness->lines(), (std::vector<std::string>{"missing noise.mp3", "missing text.mp3",
                                                        "missing tag.mp3", "sfx click.mp3"}));
  EXPECT_EQ(audio().musicState(), AudioEngine::MusicState::Stopped);
}

TEST_F(AssetsTest, OnlyPausedMusicResumes) {
  harness->clearLines();
  // Of the seven calls only four leave a line: this resume has nothing to act on, and neither have
  // the resume and the pause after the stop.
  audio().resumeBackgroundMusic();
  audio().playBackgroundMusic("click.mp3", true);
  audio().pauseBackgroundMusic();
  audio().resumeBackgroundMusic();
  audio().stopBackgroundMusic();
  audio().resumeBackgroundMusic();
  audio().pauseBackgroundMusic();
  EXPECT_EQ(harness->lines(), (std::vector<std::string>{"music play click.mp3 loop", "music pause",
                                                        "music resume", "music stop"}));
}

TEST_F(AssetsTest, VolumesAreClampedAndKept) {
  harness->clearLines();
  struct Case {
    // Values outside 0 to 1 go to the nearer end. NaN is listed apart because comparisons with it
    // are false, so a plain clamp could let it through; it must become 0.
    float in, kept;
  } cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {-1, 0}, {7, 1}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    audio().setBackgroundMusicVolume(c.in);
    audio().setEffectsVolume(c.in);
    EXPECT_EQ(audio().backgroundMusicVolume(), c.kept);
    EXPECT_EQ(audio().effectsVolume(), c.kept);
  }
  EXPECT_EQ(harness->lines().front(), "volume music 0.5");
  EXPECT_EQ(harness->lines()[1], "volume sfx 0.5");
  // Each case writes a music line and then an effects line. The last four belong to 7 and NaN, so
  // the third from the end is the effects volume of 7, cut to 1, and the last is that of NaN, set
  // to 0.
  EXPECT_EQ(harness->lines()[harness->lines().size() - 3], "volume sfx 1");
  EXPECT_EQ(harness->lines().back(), "volume sfx 0");
}

}  // namespace
}  // namespace enginetest
