// Particle files: good ones emit and finish for good, broken ones emit nothing, runs repeat exactly.
#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/dump.h"
#include "engine/particle_budget.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// The entries go in as they are, without escaping, so the caller must pass well-formed key and
// value pairs.
std::string plist(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
         "</dict></plist>";
}

// A burst that ends: nothing is emitted after 0.5 s and a particle lives 0.6 s at most, so all are
// gone by about 1.1 s. Tests that need another texture append a second textureFileName and rely on
// the later key winning.
const char* const kBurst =
    "<key>maxParticles</key><integer>40</integer>"
    "<key>particleLifespan</key><real>0.5</real>"
    "<key>particleLifespanVariance</key><real>0.1</real>"
    "<key>duration</key><real>0.5</real>"
    "<key>emitterType</key><real>0</real>"
    "<key>speed</key><real>120</real><key>speedVariance</key><real>30</real>"
    "<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>"
    "<key>gravityx</key><real>0</real><key>gravityy</key><real>-200</real>"
    "<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>4</real>"
    "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>"
    "<key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>"
    "<key>finishColorAlpha</key><real>0</real>"
    "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
    "<key>textureFileName</key><string>spark.png</string>";

// The files are written after the harness has started, which is early enough because a definition
// is read when an emitter is created from it.
class ParticleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.png("spark.png", 16, 16);
    assets.write("burst.plist", plist(kBurst));
  }
};

TEST_F(ParticleTest, AFiniteBurstEmitsThenFinishesAndGivesItsStorageBack) {
  ParticleSystem* p = add(ParticleSystem::create("burst.plist"));
  p->setPosition(300, 300);
  // The rate is derived from the limit and the lifespan, 40 / 0.5 = 80 a second, which keeps about
  // the full number alive.
  EXPECT_FLOAT_EQ(p->config().emissionRate(), 80);
  EXPECT_EQ(p->config().blend, Blend::Additive);
  EXPECT_EQ(p->imageName(), "spark.png");
  harness->advance(0.25f);
  // A quarter second at 80 a second makes about 20 particles, and none has died yet since the
  // shortest life is 0.4 s. The bounds are wide so that the test does not hang on the exact
  // emission timing.
  EXPECT_GT(p->particleCount(), 10u);
  EXPECT_LE(p->particleCount(), 40u);
  harness->frames(1);
  EXPECT_FALSE(harness->director().drawList().quads().empty());
  EXPECT_EQ(harness->director().drawList().quads().front().blend, Blend::Additive);
  // This brings the total past 1.7 s, well after the last particle can have died.
  harness->advance(1.5f);
  EXPECT_TRUE(p->isFinished());
  // Finishing frees the particle storage itself; a count of zero with the memory kept would not
  // pass.
  EXPECT_EQ(p->particleCapacity(), 0u);
  EXPECT_FALSE(p->wantsUpdate()) << "a finished emitter is still updated every frame";
  EXPECT_EQ(p->parent(), layer) << "a finished emitter stays in the tree";
  EXPECT_TRUE(harness->linesStartingWith("missing ").empty());
}

TEST_F(ParticleTest, AFinishedEmitterLeavesTheFrameWalksUntilSomethingIsAskedOfIt) {
  ParticleSystem* p = add(ParticleSystem::create("burst.plist"));
  p->setPosition(300, 300);
  EXPECT_FALSE(p->isDormant());
  // Two seconds outlast the 1.1 s the burst can take, so from here on the emitter is asleep.
  harness->advance(2.0f);
  ASSERT_TRUE(p->isFinished());
  EXPECT_TRUE(p->isDormant());
  EXPECT_TRUE(harness->director().drawList().quads().empty());
  // Still in the tree: dumped, and running.
  EXPECT_NE(dumpJson(*harness->director().runningScene()).find("\"Particles\""), std::string::npos);
  EXPECT_TRUE(p->isRunning());
  // An action run on it wakes it, and is stepped.
  p->runAction(MoveTo::create(0.5f, {400, 300}));
  // The wake-up happens in runAction itself, before any frame. A sleeper is left out of the walks,
  // so it could not be woken by one.
  EXPECT_FALSE(p->isDormant());
  harness->advance(1.0f);
  EXPECT_FLOAT_EQ(p->position().x, 400);
  EXPECT_EQ(p->runningActionCount(), 0u);
  // So does a child, which is then drawn.
  Sprite* child = p->addChild(Sprite::create("b.png"));
  // A child added to a sleeper must wake it at once as well, or the draw walk would pass over the
  // whole subtree.
  EXPECT_FALSE(p->isDormant());
  harness->frames(1);
  // The single quad is the child's: waking the emitter does not start its burst again.
  ASSERT_EQ(harness->director().drawList().quads().size(), 1u);
  EXPECT_EQ(harness->director().drawList().quads()[0].texture, child->texture()->id);
}

TEST_F(ParticleTest, DormantChildrenKeepTheDrawingOrderOfTheRest) {
  // A parent's own picture goes after its children below z 0 and before the others, whichever of
  // them sleep.
  struct Case {
    const char* what;
    int emitterZ;
    bool spriteBelow;
  } cases[] = {{"dormant below, sprite below", -1, true},
               {"dormant below, nothing else below", -1, false},
               {"dormant above, sprite below", 1, true},
               {"dormant above, nothing below", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sprite* parent = add(Sprite::create("a.png"));
    parent->setPosition(500, 400);
    // No such file is ever written, so the emitter is finished from its creation and sleeps before
    // the first frame. One more of these gathers on the layer with each case, and none may add a
    // quad.
    add(ParticleSystem::create("gone.plist"));  // a sibling that sleeps from the start
    ParticleSystem* sleeper = parent->addChild(ParticleSystem::create("gone.plist"), c.emitterZ);
    EXPECT_TRUE(sleeper->isDormant());
    Sprite* below = c.spriteBelow ? parent->addChild(Sprite::create("b.png"), -2) : nullptr;
    Sprite* above = parent->addChild(Sprite::create("b.png"), 2);
    harness->frames(1);
    // The sleeper has no entry here. The parent's place must come from the z values of the
    // children, not from how many of them are awake.
    std::vector<const Texture*> expected;
    if (below) expected.push_back(below->texture());
    expected.push_back(parent->texture());
    expected.push_back(above->texture());
    const auto& quads = harness->director().drawList().quads();
    // The size is asserted before the loop because the loop indexes expected by the quads' count.
    ASSERT_EQ(quads.size(), expected.size());
    for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].texture, expected[i]->id) << i;
    layer->removeChild(parent);
  }
}

TEST_F(ParticleTest, AwakeChildrenAfterSleepersAreStillWalkedAsChildrenComeAndGo) {
  // The walks stop once they have seen every awake child, so the count must follow every change.
  ParticleSystem* firstSleeper = add(ParticleSystem::create("gone.plist"));
  Sprite* first = add(Sprite::create("a.png"));
  ParticleSystem* secondSleeper = add(ParticleSystem::create("gone.plist"));
  Sprite* last = add(Sprite::create("b.png"));
  first->setPosition(200, 200);
  last->setPosition(600, 400);
  // Runs one frame and returns the texture ids in drawing order, so both a lost child and a
  // swapped pair show up.
  auto drawn = [&] {
    harness->frames(1);
    std::vector<TextureId> ids;
    for (const Quad& q : harness->director().drawList().quads()) ids.push_back(q.texture);
    return ids;
  };
  EXPECT_EQ(drawn(), (std::vector<TextureId>{first->texture()->id, last->texture()->id}));
  // Two awake children are counted at first. Taking away the sleeper must leave that count alone
  // and taking away the first sprite must lower it to 1. If both lowered it, the walk would stop
  // before reaching the last sprite.
  layer->removeChild(firstSleeper);
  layer->removeChild(first);
  EXPECT_EQ(drawn(), std::vector<TextureId>{last->texture()->id});
  // Woken by a child of its own, the sleeper in the middle draws again, before the last sprite.
  Sprite* child = secondSleeper->addChild(Sprite::create("a.png"));
  // Waking the sleeper raises its parent's count again; without that the walk would stop after the
  // child and miss the last sprite.
  EXPECT_EQ(drawn(), (std::vector<TextureId>{child->texture()->id, last->texture()->id}));
  Sprite* added = add(Sprite::create("b.png"));
  added->setPosition(100, 100);
  EXPECT_EQ(drawn().size(), 3u);
}

TEST_F(ParticleTest, ADefinitionIsReadOncePerDirector) {
  ParticleSystem* first = add(ParticleSystem::create("burst.plist"));
  // The file now says 3, so a second emitter that still has 40 can only have got its definition
  // from the director's store.
  assets.write("burst.plist", plist("<key>maxParticles</key><integer>3</integer>"));
  ParticleSystem* second = add(ParticleSystem::create("burst.plist"));
  EXPECT_EQ(first->config().maxParticles, 40);
  EXPECT_EQ(second->config().maxParticles, 40) << "the file was read again";
  EXPECT_EQ(second->imageName(), "spark.png");
  // Both emitters share one stored definition.
  EXPECT_EQ(harness->director().emitters().size(), 1u);
}

TEST_F(ParticleTest, AnEndlessEmitterKeepsEmitting) {
  assets.write("endless.plist", plist("<key>maxParticles</key><integer>10</integer>"
                                      "<key>particleLifespan</key><real>1</real>"
                                      "<key>duration</key><real>-1</real>"));
  ParticleSystem* p = add(ParticleSystem::create("endless.plist"));
  // Thirty seconds are thirty lifespans, so particles have to be replaced as they die. At 10 / 1 =
  // 10 a second the number alive stays near the limit without passing it.
  harness->advance(30.0f);
  EXPECT_TRUE(p->isActive());
  EXPECT_GT(p->particleCount(), 5u);
  EXPECT_LE(p->particleCount(), 10u);
}

// A file that exists but cannot be used ends up like an absent one: an emitter that is finished
// and holds no particles. The asset folder does hold burst.plist, so the last case also shows that
// a leading ../ is not simply dropped.
TEST_F(ParticleTest, BrokenFilesGiveAnEmitterThatEmitsNothing) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file at all
  } cases[] = {
      {"absent.plist", nullptr},
      {"empty.plist", ""},
      {"text.plist", "this is not xml"},
      {"truncated.plist", "<plist><dict><key>maxParticles</key><integer>40"},
      {"nodict.plist", "<plist><array/></plist>"},
      {"zero.plist", "<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>"},
      {"negative.plist", "<plist><dict><key>maxParticles</key><real>-5</real></dict></plist>"},
      {"../burst.plist", nullptr},
  };
  for (const Case& c : cases) {
    if (c.content) assets.write(c.name, c.content);
    // The lines are compared as a whole below, so those of the case before must go first.
    harness->clearLines();
    ParticleSystem* p = add(ParticleSystem::create(c.name));
    harness->advance(1.0f);
    EXPECT_EQ(p->particleCount(), 0u) << c.name;
    EXPECT_TRUE(p->isFinished()) << c.name;
    // Exactly one line is allowed, although the emitter has been in the tree for a second of
    // frames by then.
    EXPECT_EQ(harness->lines(), std::vector<std::string>{std::string("missing ") + c.name});
  }
}

TEST_F(ParticleTest, AMissingFileMadeAgainAndAgainIsReportedOnce) {
  // The failed lookup has to be remembered as well as a successful one, or this loop would print a
  // thousand lines.
  for (int i = 0; i < 1000; ++i) add(ParticleSystem::create("gone.plist"));
  assets.write("bad.plist", "<plist>");
  for (int i = 0; i < 3; ++i) add(ParticleSystem::create("bad.plist"));
  // The second file exists but does not parse. It too is reported once, in the order the failures
  // came up.
  EXPECT_EQ(harness->linesStartingWith("missing "),
            (std::vector<std::string>{"missing gone.plist", "missing bad.plist"}));
}

// Numbers no editor writes, as a broken or hostile file may hold them: the emitter stays within its
// limit, every frame ends, and nothing converts an out-of-range float (which UBSan stops on).
TEST_F(ParticleTest, WildNumbersGiveABoundedEmitter) {
  // The two large counts must come down to 10000; 3e9 is an ordinary float but past the largest
  // 32-bit integer, 2147483647. The short lifespans blow up the rate instead: 500 / 1e-30 is 5e32
  // a second, and 50 / 1e-38 = 5e39 is beyond the largest float, about 3.4e38.
  struct Case {
    const char* name;
    const char* entries;
    std::size_t most;  // particles it may hold
  } cases[] = {
      {"huge-count", "<key>maxParticles</key><real>1e30</real>", 10000},
      {"count-past-int", "<key>maxParticles</key><real>3e9</real><key>particleLifespan</key><real>0.2</real>",
       10000},
      {"no-lifespan", "<key>maxParticles</key><real>500</real><key>particleLifespan</key><real>1e-30</real>",
       500},
      {"tiny-lifespan",
       "<key>maxParticles</key><real>50</real><key>particleLifespan</key><real>1e-38</real>"
       "<key>particleLifespanVariance</key><real>1e-38</real>",
       50},
      {"wild-blend",
       "<key>maxParticles</key><real>5</real><key>blendFuncSource</key><real>-1e20</real>"
       "<key>blendFuncDestination</key><real>1e20</real>",
       5},
      {"wild-colour",
       "<key>maxParticles</key><real>5</real><key>particleLifespan</key><real>1e-30</real>"
       "<key>startColorRed</key><real>-3e38</real><key>finishColorRed</key><real>3e38</real>",
       5},
  };
  for (const Case& c : cases) {
    assets.write(std::string(c.name) + ".plist", plist(c.entries));
    ParticleSystem* p = add(ParticleSystem::create(std::string(c.name) + ".plist"));
    for (int i = 0; i < 30; ++i) {
      harness->frames(1);
      // Checked after every frame, so an overshoot that later dies down is caught too.
      ASSERT_LE(p->particleCount(), c.most) << c.name;
    }
    p->update(1e6f);  // one frame of days: bounded work, not a loop per particle due
    EXPECT_LE(p->particleCount(), c.most) << c.name;
    // The limit applies to the stored setting itself, not only to the particles alive.
    EXPECT_LE(p->config().maxParticles, 10000) << c.name;
  }
}

// Files that ask each emitter for the most, for ever: twenty taps of them together stay within the
// director's one budget, and a tap after them still sparkles at once.
TEST_F(ParticleTest, EveryEmitterTogetherStaysWithinOneBudgetAndALaterOneStillSparkles) {
  // Each emitter asks for 10000 / 10 = 1000 particles a second and none dies within the test's
  // first 10 s. Started half a second apart, twenty of them would hold about 500 * (1 + 2 + ... +
  // 20) = 105000 if nothing held them back.
  assets.write("greedy.plist", plist("<key>maxParticles</key><integer>10000</integer>"
                                     "<key>particleLifespan</key><real>10</real>"
                                     "<key>duration</key><real>-1</real>"));
  // A reference, so each later read sees the budget as it stands at that moment.
  const ParticleBudget& budget = harness->director().particleBudget();
  std::vector<ParticleSystem*> greedy;
  for (int tap = 0; tap < 20; ++tap) {
    greedy.push_back(add(ParticleSystem::create("greedy.plist")));
    harness->advance(0.5f);
    ASSERT_LE(budget.live(), budget.limit()) << "after tap " << tap;
  }
  std::size_t held = 0;
  for (const ParticleSystem* p : greedy) held += p->particleCount();
  // The budget keeps its own count, which must agree with the sum over the emitters, or room would
  // leak away or be given out twice.
  EXPECT_EQ(held, budget.live());
  EXPECT_GT(held, budget.limit() / 2) << "the budget starves emitters it has room for";
  EXPECT_LE(harness->director().drawList().quads().size(), budget.limit());

  ParticleSystem* late = add(ParticleSystem::create("burst.plist"));
  harness->frames(3);
  // Three frames of the burst are due 80 * 3 / 60 = 4 particles. At least one must appear while
  // the greedy emitters are still running, so a newcomer cannot be made to wait until they stop.
  EXPECT_GT(late->particleCount(), 0u) << "a tap on a full budget shows no sparkle";
  EXPECT_LE(budget.live(), budget.limit());

  // Emitters that go give their particles and their share back.
  for (ParticleSystem* p : greedy) layer->removeChild(p);
  // The late burst is still on the layer and needs this time to run out. The zero counts below
  // therefore cover both ways of leaving the budget: being removed and finishing.
  harness->advance(2.0f);
  EXPECT_EQ(budget.live(), 0u);
  EXPECT_EQ(budget.members(), 0u);
}

// Unlike a broken definition, a missing picture does not stop the emitter: it still emits, and the
// one line names the picture, not the particle file.
TEST_F(ParticleTest, AMissingTextureShowsPlaceholdersAndSaysSo) {
  assets.write("notex.plist",
               plist(std::string(kBurst) + "<key>textureFileName</key><string>gone.png</string>"));
  ParticleSystem* p = add(ParticleSystem::create("notex.plist"));
  harness->advance(0.2f);
  EXPECT_GT(p->particleCount(), 0u);
  EXPECT_EQ(harness->linesStartingWith("missing "), std::vector<std::string>{"missing gone.png"});
}

// A name read from a file is printed on one line, as itself: control bytes and backslashes are
// written as \xNN, so that a texture name cannot end its line and print an event of its own.
TEST_F(ParticleTest, NamesFromAFileArePrintedEscapedOnTheirOwnLine) {
  // Escaping the backslash keeps a name that really contains the four characters \x0a apart from
  // one that holds a line feed. The last case shows that UTF-8 bytes above 0x7f are printed
  // unchanged.
  const struct {
    const char* texture;
    const char* printed;
  } cases[] = {
      {"x.png\nscene drumview", "missing x.png\\x0ascene drumview"},
      {"tab\there\x01.png", "missing tab\\x09here\\x01.png"},
      {"back\\slash.png", "missing back\\x5cslash.png"},
      {"del\x7f.png", "missing del\\x7f.png"},
      {"caf\xc3\xa9.png", "missing caf\xc3\xa9.png"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Every case needs a file name of its own: definitions are kept per director, so a reused name
    // would bring back the first texture.
    const std::string file = "named" + std::to_string(n++) + ".plist";
    assets.write(file,
                 plist(std::string(kBurst) + "<key>textureFileName</key><string>" + c.texture + "</string>"));
    harness->clearLines();
    add(ParticleSystem::create(file));
    // A name that broke its line would give two entries here, so comparing the whole list also
    // proves that it stayed on one.
    EXPECT_EQ(harness->lines(), std::vector<std::string>{c.printed}) << c.printed;
  }
}

TEST_F(ParticleTest, RunsRepeatExactly) {
  auto run = [&] {
    // Each run gets a fresh harness, made before the scene and the emitter so that these belong to
    // it and not to the fixture's. The lifespan, speed and angle vary by particle, so two runs
    // agree only if that variation starts over with each director.
    engine::testing::Harness h({1024, 768}, assets.dir());
    auto scene = Scene::create();
    scene->addChild(ParticleSystem::create("burst.plist"))->setPosition(500, 400);
    h.run(std::move(scene));
    h.advance(0.3f);
    std::string quads;
    // One corner of each quad is enough to show a different position, size or order. The text
    // holds six decimals, so the comparison is exact to that precision.
    for (const Quad& q : h.director().drawList().quads())
      quads += std::to_string(q.corners[0].x) + "," + std::to_string(q.corners[0].y) + ";";
    return quads;
  };
  const std::string first = run();
  // Two runs that drew nothing would also be equal, so the first must have drawn something.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace enginetest
