// The scene tests' fixture.
#include "fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/globals.h"

namespace scenetest {

namespace {

namespace fs = std::filesystem;

// The sounds the tests listen for. A sound that is missing is silence and a single "missing" line,
// so each of them must exist for its "sfx" lines to be recorded.
const char* const kHeardSounds[] = {"Button.mp3", "button1.mp3", "background4.mp3"};

// The assets the tests read: every generated file, and a stand-in for each heard sound the
// generator has not made (yet). What the tests assert is the same either way.
class TestAssets : public ::testing::Environment {
 public:
  const std::string& dir() {
    if (dir_.empty()) make();
    return dir_;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

 private:
  void make() {
    const fs::path dir = fs::temp_directory_path() / ("lumarine-scene-tests-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(LUMARINE_ASSET_DIR, none))
      fs::create_symlink(entry.path(), dir / entry.path().filename(), none);
    for (const char* sound : kHeardSounds)
      if (!fs::exists(dir / sound)) std::ofstream(dir / sound) << std::string("\xff\xfb\x90\x00", 4);
    dir_ = dir.string();
  }
  std::string dir_;
};

TestAssets* const g_assets = static_cast<TestAssets*>(::testing::AddGlobalTestEnvironment(new TestAssets));

}  // namespace

void reset_globals() {
  for (const game_global& g : kGameGlobals) *g.value = 0;
}

std::string size_name(engine::Size s) {
  return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

void expect_on_screen(const std::vector<const engine::Node*>& targets, engine::Size visible,
                      const std::string& what) {
  // Half a pixel of slack: a box that ends on the edge is on screen despite float rounding.
  constexpr float kSlack = 0.5f;
  for (const engine::Node* n : targets) {
    ASSERT_NE(n, nullptr) << what;
    const engine::Rect box = n->sceneBoundingBox();
    const std::string name = n->imageName().value_or(std::string(n->typeName()));
    EXPECT_GT(box.size.width * box.size.height, 0) << what << ": " << name << " has an empty box";
    EXPECT_TRUE(box.minX() >= -kSlack && box.minY() >= -kSlack && box.maxX() <= visible.width + kSlack &&
                box.maxY() <= visible.height + kSlack)
        << what << " at " << size_name(visible) << ": " << name << " lies at [" << box.minX() << ", "
        << box.minY() << " .. " << box.maxX() << ", " << box.maxY() << "]";
  }
}

void SceneTest::use_size(engine::Size visible, engine::Renderer* renderer) {
  harness.reset();  // one director at a time
  harness = std::make_unique<engine::testing::Harness>(visible, g_assets->dir(), renderer);
}

void SceneTest::start(std::unique_ptr<engine::Scene> scene, bool keep_lines) {
  ASSERT_NE(scene, nullptr);
  harness->run(std::move(scene));
  if (!keep_lines) harness->clearLines();
}

engine::Node* SceneTest::layer() const {
  engine::Scene* scene = harness->scene();
  if (!scene || scene->children().empty()) return nullptr;
  return scene->children().front().get();
}

std::string SceneTest::running() const {
  engine::Node* l = layer();
  return l ? std::string(l->typeName()) : std::string("none");
}

engine::Node& SceneTest::node(const std::string& image) const {
  engine::Node* n = harness->findByImage(image);
  EXPECT_NE(n, nullptr) << "no node shows " << image;
  static engine::Node nothing;
  return n ? *n : nothing;
}

engine::Vec2 SceneTest::free_point(const engine::Node& target, const std::vector<std::string>& others) const {
  const engine::Rect box = target.boundingBox();
  for (int j = 2; j <= 8; j += 3) {
    for (int i = 2; i <= 8; i += 3) {
      const engine::Vec2 p{box.minX() + box.size.width * static_cast<float>(i) / 10,
                           box.minY() + box.size.height * static_cast<float>(j) / 10};
      const bool covered = std::any_of(others.begin(), others.end(), [&](const std::string& image) {
        return node(image).boundingBox().containsPoint(p);
      });
      if (!covered) return p;
    }
  }
  ADD_FAILURE() << "every point of " << target.imageName().value_or("?") << " lies under another target";
  return centre(target);
}

void SceneTest::tap_at(engine::Vec2 scene_point) {
  harness->touchAt(engine::TouchPhase::Began, scene_point);
  harness->touchAt(engine::TouchPhase::Ended, scene_point);
}

std::vector<std::string> SceneTest::events() const {
  std::vector<std::string> out;
  for (const std::string& l : harness->lines())
    if (l.rfind("missing ", 0) != 0) out.push_back(l);
  return out;
}

std::size_t SceneTest::count(const std::string& line) const {
  const auto& all = harness->lines();
  return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
}

}  // namespace scenetest
