// Shared pieces of the makeup studio's tests: the studio on a chosen girl, its tool panel opened by
// a real tap, taps on the category buttons through their menus, and the scene dump read back.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "app/globals.h"
#include "fixture.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {

// The fields of one node of the dump, in the dump's order (depth first, drawing order).
struct dumped_node {
  std::string type;
  std::string image;
  float x, y;  // in the parent's coordinates
  float sx, sy;
  bool visible;
  int z;
};

inline std::vector<dumped_node> read_dump(const std::string& json) {
  static const std::regex node(
      R"re(\{"type":"([^"]+)"(?:,"image":"([^"]*)")?,"x":([^,]+),"y":([^,]+),"sx":([^,]+),"sy":([^,]+),"rot":[^,]+,"visible":(true|false),"z":(-?[0-9]+))re");
  std::vector<dumped_node> out;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), node); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    out.push_back({m[1], m[2], std::stof(m[3]), std::stof(m[4]), std::stof(m[5]), std::stof(m[6]),
                   m[7] == "true", std::stoi(m[8])});
  }
  return out;
}

// The nine category buttons' images, in the order the handlers' table lists the categories.
inline const char* const kCategoryButtons[] = {"eyebrowbtn.png", "eyeshadowbtn.png", "iballbtn.png",
                                               "ilinerbtn.png",  "makarabtn.png",    "lipstickbtn.png",
                                               "hairebtn.png",   "earingbtn.png",    "blusherbtn.png"};

class MakeupTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Girl_No = 1;  // the character selection always sets it before the studio can open
  }
  // A new studio as the running scene, its creation's lines dropped.
  void open_studio() { start(makeup_view::createScene()); }
  makeup_view& studio() const { return layer_as<makeup_view>(); }

  // A tap on "makeupset.png", then long enough for the panel to settle.
  void toggle_panel(float settle = 1.0f) {
    tap_on("makeupset.png");
    harness->advance(settle);
  }
  // A tap through the engine's touch dispatch on a category button, then one frame.
  void tap_button(const std::string& image) {
    tap_on(image);
    harness->frames(1);
  }
  std::size_t emitter_count() const {
    return harness->findAll([](const engine::Node& n) { return n.typeName() == "Particles"; }).size();
  }
};

}  // namespace scenetest
