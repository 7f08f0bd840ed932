// The dress-up studio tests' shared tables and helpers.
#include "dressup_fixture.h"

#include <cstdio>

#include "app/globals.h"

namespace scenetest::dressup {

// Built on the first call and kept for the whole run, so references to it stay valid. The rows
// hold the addresses of the flags, not their values, so a test reads and writes the live globals
// through them. The last picture is spelled out because its number varies: 1 for eyebrow, 0 for
// eyeshadow.
const std::vector<makeup_category>& makeup_categories() {
  static const std::vector<makeup_category> all = {
      {"eyebrow", &eyebrow_flag, eyebrow, "dmeyebrow%d.png", 4, "dmeyebrow1.png"},
      {"eyeshadow", &eyeshadow_flag, eyeshadow, "dmshadow%d.png", 5, "dmshadow0.png"},
      {"iball", &iball_flag, iball, "dmeyeball%d.png", 10, "dmeyeball1.png"},
      {"eyeliner", &eyeliner_flag, eyeliner, "dmiliner%d.png", 5, "dmiliner1.png"},
      {"makara", &makara_flag, makara, "dmmakara%d.png", 6, "dmmakara0.png"},
      {"lips", &lips_flag, lips, "dmlips%d.png", 12, "dmlips1.png"},
      {"earing", &earing_flag, earing, "dmearing%d.png", 10, "dmearing0.png"},
      {"blusher", &blusher_flag, blusher, "dmblusher%d.png", 10, "dmblusher0.png"},
  };
  return all;
}

// The list of sounds in each row is as long as its number of pictures, 6 and 6 for drum, and must
// stay so when a row changes. Drum has a null where the others name an mp3, so code using that
// field must allow for it.
const std::vector<wardrobe_category>& wardrobe_categories() {
  static const std::vector<wardrobe_category> all = {
      {"dress", "dressbtn.png", dress_button, dress, "usedress%d.png", 8, false, "Dresup1.mp3",
       std::vector<std::string>(8, "Dress.mp3"), "dreesup.plist", 245, 350},
      {"drum",
       "dressdrumbtn.png",
       drum_button,
       drum,
       "usedrum%d.png",
       6,
       false,
       nullptr,
       {"drumbtn.mp3", "beep3.mp3", "drumbtn.mp3", "beep3.mp3", "drumbtn.mp3", "drumbtn.mp3"},
       "drees2.plist",
       680,
       265},
      {"shoes", "dressshoesbtn.png", shoes_button, shoes, "useshoes%d.png", 8, true, "Shoes (2).mp3",
       std::vector<std::string>(8, "Shoes.mp3"), "bigstar.plist", 233, 64},
      {"braclet", "dressbresletbtn.png", braclet_button, braclet, "usebraclet%d.png", 4, true,
       "Bracletvocal.mp3", std::vector<std::string>(4, "Bottoms.mp3"), "braclet.plist", 135, 407},
      {"hair", "dresshairbtn.png", hair_button, hair, "usedreshair%d.png", 8, false, "hairstyle (1).mp3",
       std::vector<std::string>(8, "Hairclip.mp3"), "drees1.plist", 229, 670},
  };
  return all;
}

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as the
// type.
void PrintTo(const wardrobe_category& c, std::ostream* os) {
  *os << c.name;
}

// The format must take exactly one int: "usedress%d.png" with 3 gives "usedress3.png". A result
// longer than 63 characters would be cut short.
std::string image_of(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

void DressupTest::SetUp() {
  SceneTest::SetUp();
  // Set after the base set-up, so that nothing done there can overwrite it, and before a test
  // opens the studio.
  Girl_No = 1;
}

void DressupTest::open_studio(bool keep_lines) {
  start(dressup_view::createScene(), keep_lines);
  ASSERT_EQ(running(), "dressup_view");
  // Slots are positions among the layer's children, so one child more or less could make at()
  // return the wrong node. A failure here leaves only this helper; the calling test runs on.
  ASSERT_EQ(layer()->children().size(), std::size_t{children});
}

engine::Node& DressupTest::at(slot s) const {
  return *layer()->children().at(s);
}

// Looks at the layer's direct children only, in their order. The pointers own nothing and are good
// only while those nodes live.
std::vector<engine::ParticleSystem*> DressupTest::emitters() const {
  std::vector<engine::ParticleSystem*> out;
  for (const auto& child : layer()->children())
    if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) out.push_back(p);
  return out;
}

std::vector<const engine::Node*> DressupTest::targets() const {
  // The studio must be open already. The result is seven nodes: these two, then the button of each
  // of the five wardrobe categories in table order.
  std::vector<const engine::Node*> out = {&at(toggle), &at(next_button)};
  for (const wardrobe_category& c : wardrobe_categories()) out.push_back(&at(c.button));
  return out;
}

}  // namespace scenetest::dressup
