// What the dress-up studio's tests share: the screen's children by their place in the drawing
// order, its touch targets, and the makeup and wardrobe tables the tests check against.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "fixture.h"
#include "scenes/dressup/dressup_view.h"

namespace scenetest::dressup {

// Places among the layer's children, which are sorted by z-order and, within one, by creation.
enum slot : std::size_t {
  background = 0,
  girl = 1,
  eyeshadow = 2,
  iball = 4,
  makara = 5,
  eyeliner = 6,
  eyebrow = 7,
  blusher = 8,
  lips = 10,
  drum = 11,
  shoes = 12,
  braclet = 13,
  dress = 14,
  next_button = 15,
  dress_button = 16,
  drum_button = 17,
  braclet_button = 18,
  hair_button = 19,
  shoes_button = 20,
  toggle = 21,
  hair = 22,     // z-order 1
  earing = 23,   // z-order 2
  menus = 24,    // the three one-item menus, z-order 5
  children = 27  // everything creation builds
};

// The eight makeup globals, in the order the studio reads them.
struct makeup_category {
  const char* name;
  std::int32_t* global;
  slot layer;
  const char* images;  // printf format of variant N
  std::int32_t last;   // values 1 to last name a variant
  const char* otherwise;
};
const std::vector<makeup_category>& makeup_categories();

// The five wardrobe categories, in the order the touch handler tests their buttons.
struct wardrobe_category {
  const char* name;
  const char* button_image;
  slot button;
  slot layer;
  const char* images;  // printf format of variant N
  int variants;
  bool starts_hidden;                      // then count c shows variant c; otherwise c + 1 (1 on the wrap)
  const char* intro;                       // null: none
  std::vector<std::string> change_sounds;  // per count 1..V (all alike but the drum's)
  const char* particle_file;
  float sparkle_x, sparkle_y;
};
const std::vector<wardrobe_category>& wardrobe_categories();
// Test names and failure messages show the category, not its bytes.
void PrintTo(const wardrobe_category& c, std::ostream* os);

// printf-style asset name with one number.
std::string image_of(const char* format, int n);

class DressupTest : public SceneTest {
 protected:
  // The studio opens only after a girl was chosen: Girl_No is 1 unless a test sets another.
  void SetUp() override;

 public:
  // Runs a new dress-up studio, reading the globals as they are now.
  void open_studio(bool keep_lines = false);
  engine::Node& at(slot s) const;
  std::string image_at(slot s) const { return at(s).imageName().value_or("?"); }
  // The sparkle emitters the scene holds, in drawing order.
  std::vector<engine::ParticleSystem*> emitters() const;
  // Every target a finger can reach: the toggle, the five buttons and "next".
  std::vector<const engine::Node*> targets() const;
  dressup_view& studio() const { return layer_as<dressup_view>(); }
};

}  // namespace scenetest::dressup
