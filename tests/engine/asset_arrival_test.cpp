// Files that arrive while the game runs: a screen asked for before its files are in is made once
// they are, the running one holding still meanwhile; music waits for its file; nothing changes
// without an arrival hook. A picture asked for before its file is pending: its real size, drawn as
// nothing, read when its file arrives, missing once when the file was given up.
#include "engine/asset_arrival.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/touch.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// Says what the test lets in, and records each change of the waiting state.
class Gate final : public AssetArrival {
 public:
  bool screenArrived(std::string_view type) override {
    asked.emplace_back(type);
    // A name that was never put in screens counts as not arrived, so a fresh Gate holds back each
    // screen a test asks for until the test inserts its name.
    return screens.count(std::string(type)) > 0;
  }
  // The answer comes from the set alone and not from the disk. Tests rely on that to have a file
  // that is written but not announced, or announced but never written.
  bool fileArrived(std::string_view name) override { return files.count(std::string(name)) > 0; }
  void waiting(bool on) override { waits.push_back(on); }
  // No size means the hook knows nothing of the picture, and the texture cache then reads it at
  // once instead of leaving it pending. That is why a.png, which has no entry here, loads normally
  // in these tests.
  std::optional<Size> pictureSize(std::string_view name) override {
    auto it = sizes.find(std::string(name));
    return it == sizes.end() ? std::nullopt : std::optional<Size>(it->second);
  }

  std::set<std::string> screens, files;
  std::map<std::string, Size> sizes;
  std::vector<std::string> asked;
  // One entry for each change of state, not for each frame: a request that is held and then served
  // leaves {true, false}, and one served at once leaves it empty.
  std::vector<bool> waits;
};

// A screen that counts its touches and its frames and shows a sprite of a.png.
class Screen : public Layer {
 public:
  explicit Screen(std::string name) : name_(std::move(name)) {}
  std::string_view typeName() const override { return name_; }
  void onEnter() override {
    Layer::onEnter();
    auto l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch&, TouchEvent&) {
      ++touches;
      if (onTouch) onTouch();
      return true;
    };
    director()->eventDispatcher().addListener(std::move(l), this);
    // An interval of 0 asks for a tick in every frame, so a count that stays the same over several
    // frames means the scene's timers are held.
    schedule(&Screen::tick, 0);
  }
  void tick(float) { ++ticks; }
  std::function<void()> onTouch;
  int touches = 0;
  int ticks = 0;

 private:
  std::string name_;
};

class AssetArrivalTest : public ::testing::Test {
 protected:
  AssetArrivalTest() {
    // The constructor body runs after the members are built, so the harness already exists here.
    // The files only have to be in place before a test first uses them.
    assets.png("a.png", 10, 10);
    // The length is given because the last byte is zero: built from the bare literal, the string
    // would end before it and hold three bytes instead of four.
    assets.write("tune.mp3", std::string("\xff\xfb\x90\x00", 4));
    assets.write("click.mp3", std::string("\xff\xfb\x90\x00", 4));
  }
  // A maker that counts the scenes it made.
  Director::SceneMaker maker(const std::string& name) {
    // The name is captured by value because a held request calls the maker frames later, when the
    // string passed to maker() is long gone.
    return [this, name] {
      ++made;
      auto scene = Scene::create();
      auto layer = std::make_unique<Screen>(name);
      layer->init();
      layer->addChild(Sprite::create("a.png"));
      scene->addChild(std::move(layer));
      return scene;
    };
  }
  // The cast is unchecked. It holds only while the running scene came from maker(), whose first
  // child is a Screen; on a scene without children front() would be undefined.
  Screen* first() { return static_cast<Screen*>(h.scene()->children().front().get()); }
  std::vector<std::string> scenes() const { return h.linesStartingWith("scene "); }

  TempAssets assets;
  Gate gate;
  // Must stay below assets and gate: members are built in the order of declaration, and this one
  // takes the folder and the hook's address. It is also destroyed before them, so the hook
  // outlives the director that may call it.
  engine::testing::Harness h{{1024, 768}, assets.dir(), nullptr, 1, &gate};
  int made = 0;
};

TEST_F(AssetArrivalTest, AScreenWhoseFilesAreInIsMadeAtOnceAndNothingWaits) {
  gate.screens = {"next"};
  h.run(maker("first")());
  h.director().replaceSceneWhenArrived("next", maker("next"));
  // Checked before a frame has run: the maker is called inside the request itself, and only the
  // switch to the new scene waits for the frame. The two are "first" and "next".
  EXPECT_EQ(made, 2);
  h.frames(1);
  EXPECT_EQ(scenes(), (std::vector<std::string>{"scene first", "scene next"}));
  EXPECT_TRUE(gate.waits.empty());
}

TEST_F(AssetArrivalTest, AScreenAskedForBeforeItsFilesIsMadeWhenTheyArriveAndTheOldOneHoldsStill) {
  h.run(maker("first")());
  Screen* old = first();
  h.frames(2);
  // Taken before the request, so that even a single tick after it would show up in the comparison
  // below.
  const int ticksBefore = old->ticks;
  h.director().replaceSceneWhenArrived("next", maker("next"));
  EXPECT_EQ(made, 1) << "not made before its files are in";
  EXPECT_TRUE(h.director().holdingScene());
  h.frames(10);
  h.tap(10, 10);
  EXPECT_EQ(old->ticks, ticksBefore) << "the running scene's timers hold still";
  EXPECT_EQ(old->touches, 0) << "a touch while it waits lands nowhere";
  EXPECT_EQ(scenes(), std::vector<std::string>{"scene first"});
  // Ten frames and a tap went by, yet there is a single entry: the hook is told when waiting
  // begins, not reminded while it lasts.
  EXPECT_EQ(gate.waits, std::vector<bool>{true});

  gate.screens.insert("next");
  // Inserting the name does nothing by itself. The director asks the hook again in a frame, and
  // this one frame is enough to make the scene, switch to it and end the wait.
  h.frames(1);
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(h.director().holdingScene());
  EXPECT_EQ(scenes(), (std::vector<std::string>{"scene first", "scene next"}));
  EXPECT_EQ(gate.waits, (std::vector<bool>{true, false}));
  EXPECT_TRUE(h.linesStartingWith("missing ").empty());
}

TEST_F(AssetArrivalTest, ALaterRequestTakesThePlaceOfAHeldOne) {
  struct Case {
    const char* what;
    bool laterHeld;  // the later request waits for its files too
  };
  for (const Case c : {Case{"a direct replacement", false}, Case{"another held request", true}}) {
    SCOPED_TRACE(c.what);
    // Assigned in place and not replaced by a new object, because the harness keeps the address of
    // this very Gate.
    gate = Gate{};
    made = 0;
    h.run(maker("first")());
    h.frames(1);
    // Drops the "scene first" line of this round, so that scenes() holds only what the two
    // requests lead to.
    h.clearLines();
    h.director().replaceSceneWhenArrived("slow", maker("slow"));
    if (c.laterHeld) {
      // The second request takes over a wait that is already on, so the hook hears neither a false
      // nor a second true in between; the list at the end is {true, false} in both cases.
      h.director().replaceSceneWhenArrived("later", maker("later"));
      gate.screens.insert("later");
    } else {
      h.director().replaceScene(maker("later")());
    }
    // The files of the dropped request arrive as well, and three frames follow, to show that it is
    // forgotten and not merely postponed. In the held case both screens are ready by now, so only
    // the order of the requests decides.
    gate.screens.insert("slow");
    h.frames(3);
    EXPECT_EQ(scenes(), std::vector<std::string>{"scene later"});
    EXPECT_EQ(gate.waits, (std::vector<bool>{true, false}));
  }
}

TEST_F(AssetArrivalTest, AHeldScreenThatCannotBeMadeLeavesTheRunningOneGoing) {
  h.run(maker("first")());
  Screen* old = first();
  // The maker returns a null scene. The request must still end then, or the director would go on
  // holding the running scene with nothing to replace it.
  h.director().replaceSceneWhenArrived("broken", [] { return std::unique_ptr<Scene>(); });
  gate.screens.insert("broken");
  h.frames(1);
  // Read after the frame in which the maker failed, so the growth checked below comes from timers
  // that run again, not from ticks before the request.
  const int ticks = old->ticks;
  h.frames(3);
  EXPECT_GT(old->ticks, ticks);
  EXPECT_EQ(h.scene()->children().front().get(), old);
  EXPECT_EQ(gate.waits, (std::vector<bool>{true, false}));
}

TEST_F(AssetArrivalTest, MusicWaitsForItsFileAndStartsWhenItArrives) {
  h.run(maker("first")());
  h.director().audio().playBackgroundMusic("tune.mp3", true);
  h.frames(5);
  EXPECT_TRUE(h.linesStartingWith("music ").empty());
  // The awaited tune is kept apart from the music state; a non-null value here is what separates
  // "waiting for its file" from "refused".
  ASSERT_NE(h.director().audio().awaitedMusic(), nullptr);
  gate.files.insert("tune.mp3");
  h.frames(1);
  // The word "loop" shows that the flag given with the request was kept through the wait.
  EXPECT_EQ(h.linesStartingWith("music "), std::vector<std::string>{"music play tune.mp3 loop"});
  EXPECT_EQ(h.director().audio().musicState(), AudioEngine::MusicState::Playing);
  EXPECT_TRUE(h.linesStartingWith("missing ").empty());
}

TEST_F(AssetArrivalTest, AwaitedMusicStoppedOrPausedMeanwhileDoesNotStartOnArrival) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // with a capture would not convert.
    void (*meanwhile)(AudioEngine&);
    std::vector<std::string> music;  // the music lines once the file is in (and, paused, resumed)
  };
  // A stop is logged even though no music had begun. The other tune leaves no line at all, because
  // click.mp3 is never let in. The paused one starts with a "play" line and no "resume" line,
  // since it had not been playing before.
  const Case cases[] = {
      {"stopped", [](AudioEngine& a) { a.stopBackgroundMusic(); }, {"music stop"}},
      {"another tune asked for", [](AudioEngine& a) { a.playBackgroundMusic("click.mp3"); }, {}},
      {"paused, then resumed",
       [](AudioEngine& a) { a.pauseBackgroundMusic(); },
       {"music play tune.mp3 loop"}},
  };
  h.run(maker("first")());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one harness. Arrivals are withdrawn and the tune of the case before is
    // stopped first, and only then are the lines cleared, or that stop would be counted among this
    // case's lines.
    gate.files.clear();
    h.director().audio().stopBackgroundMusic();
    h.clearLines();
    h.director().audio().playBackgroundMusic("tune.mp3", true);
    c.meanwhile(h.director().audio());
    gate.files.insert("tune.mp3");
    h.frames(2);
    // True whenever a tune is still awaited, so also in the case of the other tune, where
    // click.mp3 has not arrived. Resuming adds no line there, as its file is still out.
    const bool paused = h.director().audio().awaitedMusic() != nullptr;
    EXPECT_TRUE(h.linesStartingWith("music play").empty())
        << "nothing starts while stopped, replaced or paused";
    if (paused) {
      h.director().audio().resumeBackgroundMusic();
      h.frames(1);
    }
    EXPECT_EQ(h.linesStartingWith("music "), c.music);
  }
}

TEST_F(AssetArrivalTest, AnEffectWhoseFileHasNotArrivedIsSilenceAndNotMissing) {
  h.run(maker("first")());
  h.director().audio().playEffect("click.mp3");
  EXPECT_TRUE(h.effects().empty());
  EXPECT_TRUE(h.linesStartingWith("missing ").empty());
  gate.files.insert("click.mp3");
  // The effect has to be asked for again. Unlike music, the first request is dropped and not kept,
  // and the single entry below shows that it did not play late.
  h.director().audio().playEffect("click.mp3");
  ASSERT_EQ(h.effects().size(), 1u);
}

TEST_F(AssetArrivalTest, APictureOnItsWayHasItsDesignSizeAndNoMissingLine) {
  // Only the size is announced; no late.png is written, so the 40 x 30 below can come from nowhere
  // but the hook.
  gate.sizes["late.png"] = {40, 30};
  h.run(maker("first")());
  Sprite* sprite = first()->addChild(Sprite::create("late.png"));
  h.frames(3);
  const Texture* t = h.director().textures().get("late.png");
  EXPECT_TRUE(t->pending);
  EXPECT_FALSE(t->placeholder);
  EXPECT_EQ(t->size, Size(40, 30));
  EXPECT_EQ(sprite->contentSize(), Size(40, 30)) << "laid out as it will be once the file is in";
  // The sprite and the lookup above share one cache entry, and a.png was read at once, which
  // leaves one pending picture.
  EXPECT_EQ(h.director().textures().pendingCount(), 1u);
  EXPECT_TRUE(h.linesStartingWith("missing ").empty());
}

TEST_F(AssetArrivalTest, APendingPictureIsReadWhenItsFileArrivesUnderTheSameId) {
  gate.sizes["late.png"] = {40, 30};
  h.run(maker("first")());
  // The pointer is kept across the arrival on purpose: the cache must fill in this same object,
  // since sprites made earlier go on using it and its id.
  const Texture* t = h.director().textures().get("late.png");
  const TextureId id = t->id;
  const std::uint64_t generation = h.director().textures().generation();
  h.frames(2);
  EXPECT_EQ(h.director().textures().generation(), generation) << "nothing changes before it arrives";
  // Written without telling the gate. The disk must not be taken as a sign of arrival, as the hook
  // alone decides when a file may be read.
  assets.png("late.png", 40, 30);
  h.frames(2);
  EXPECT_TRUE(t->pending) << "a file on the disk that the port has not said is in is not read";
  gate.files.insert("late.png");
  h.frames(1);
  EXPECT_FALSE(t->pending);
  EXPECT_FALSE(t->placeholder);
  EXPECT_FALSE(t->path.empty());
  EXPECT_EQ(t->id, id);
  EXPECT_EQ(h.director().textures().get("late.png"), t);
  EXPECT_GT(h.director().textures().generation(), generation) << "renderers make their copies again";
  EXPECT_EQ(h.director().textures().pendingCount(), 0u);
  EXPECT_TRUE(h.linesStartingWith("missing ").empty());
}

TEST_F(AssetArrivalTest, APendingPictureWhoseFileIsGivenUpIsMissingOnceAndKeepsItsPlace) {
  gate.sizes["late.png"] = {40, 30};
  gate.sizes["later.png"] = {12, 8};
  h.run(maker("first")());
  const Texture* t = h.director().textures().get("late.png");
  const Texture* other = h.director().textures().get("later.png");
  gate.files.insert("late.png");  // given up: counted as arrived, with no file written
  h.frames(3);
  EXPECT_FALSE(t->pending);
  EXPECT_TRUE(t->placeholder);
  // The announced size stays instead of the placeholder's own, so a layout made while the picture
  // was pending does not shift.
  EXPECT_EQ(t->size, Size(40, 30));
  EXPECT_TRUE(other->pending) << "each picture waits for its own file";
  // A second lookup and more frames, to show that the failure is remembered and neither read nor
  // reported again.
  h.director().textures().get("late.png");
  h.frames(2);
  EXPECT_EQ(h.linesStartingWith("missing "), std::vector<std::string>{"missing late.png"});
}

TEST_F(AssetArrivalTest, APictureTheHookHasNoSizeForIsReadAtOnce) {
  h.run(maker("first")());
  const Texture* t = h.director().textures().get("nowhere.png");
  EXPECT_FALSE(t->pending);
  EXPECT_TRUE(t->placeholder);
  EXPECT_EQ(h.linesStartingWith("missing "), std::vector<std::string>{"missing nowhere.png"});
}

TEST(AssetArrivalWithout, EveryScreenIsMadeAtOnceAndMusicPlaysAtOnce) {
  TempAssets assets;
  assets.png("a.png", 10, 10);
  assets.write("tune.mp3", std::string("\xff\xfb\x90\x00", 4));
  // No hook is passed here, so nothing can be held: the maker has to run before
  // replaceSceneWhenArrived returns, which is why made is checked without a frame.
  engine::testing::Harness h({1024, 768}, assets.dir());
  h.run(Scene::create());
  int made = 0;
  h.director().replaceSceneWhenArrived("any", [&] {
    ++made;
    return Scene::create();
  });
  EXPECT_EQ(made, 1);
  h.director().audio().playBackgroundMusic("tune.mp3");
  // "once" because the loop argument is left at its default.
  EXPECT_EQ(h.linesStartingWith("music "), std::vector<std::string>{"music play tune.mp3 once"});
}

}  // namespace
}  // namespace enginetest
