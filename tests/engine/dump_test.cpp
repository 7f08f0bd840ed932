// The scene dump: the fields scripts read, in drawing order, with floats that read back exactly.
#include "engine/dump.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// Builds a small scene, takes its dump as one JSON string and searches that string as text instead
// of parsing it. The order of the fields and the way numbers are written are therefore checked as
// well: changing either breaks these tests even where the JSON means the same.
class DumpTest : public EngineTest {};

TEST_F(DumpTest, EveryNodeCarriesItsFieldsAndChildrenComeInDrawingOrder) {
  Sprite* back = add(Sprite::create("a.png"), -2);
  back->setPosition(100, 200);
  back->setScale(2, 0.5f);
  back->setRotation(30);
  back->setColor({1, 2, 3});
  back->setOpacity(128);
  back->setVisible(false);
  add(Menu::create(MenuItemImage::create("b.png", "", nullptr)))->setPosition(50, 60);
  const std::string json = harness->dump();
  // rfind() from position 0 can match only at the start, so this is a test for a prefix.
  EXPECT_EQ(json.rfind("{\"type\":\"Scene\"", 0), 0u) << json;
  EXPECT_NE(json.find("{\"type\":\"Layer\",\"x\":0,\"y\":0"), std::string::npos) << json;
  EXPECT_NE(
      json.find("{\"type\":\"Sprite\",\"image\":\"a.png\",\"x\":100,\"y\":200,\"sx\":2,\"sy\":0.5,\"rot\":30,"
                "\"visible\":false,\"z\":-2,\"order\":0,\"color\":[1,2,3],\"opacity\":128,\"box\":["),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"type\":\"Menu\",\"x\":50,\"y\":60"), std::string::npos) << json;
  EXPECT_NE(json.find("\"order\":1,"), std::string::npos);
  EXPECT_NE(json.find("{\"type\":\"MenuItem\",\"image\":\"b.png\",\"x\":0,\"y\":0"), std::string::npos)
      << json;
  // The item sits at 0,0 in a menu at 50,60. Its 40 by 40 image is centred there, so the box
  // starts at 50 - 20 = 30 and 60 - 20 = 40.
  EXPECT_NE(json.find("\"box\":[30,40,40,40]"), std::string::npos)
      << "the item's box is in scene coordinates";
}

TEST_F(DumpTest, ParkedPositionsReadBackToTheSameFloat) {
  // About 1.34 billion, where neighbouring floats are 128 apart. Six digits, a common default, can
  // miss the right one; nine are enough for every float.
  const float parked = 1024.0f / 1024 * 980000000.0f * 1.37f;
  add(Sprite::create("a.png"))->setPosition(parked, 1.0f / 3);
  const std::string json = harness->dump();
  // The search starts at the image name to pass over the x of the scene and the layer. The 4 added
  // below skips the characters of "x": up to the number.
  const auto at = json.find("\"x\":", json.find("a.png"));
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(std::strtof(json.c_str() + at + 4, nullptr), parked);
  const auto y = json.find("\"y\":", at);
  EXPECT_EQ(std::strtof(json.c_str() + y + 4, nullptr), 1.0f / 3);
}

}  // namespace
}  // namespace enginetest
