// Menus and image items: a tap begins and ends inside, collapsed items are untouchable, misses pass on.
#include "engine/menu.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine/touch.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

class MenuTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base must run first: it makes the harness and the layer that the listener is attached
    // to.
    EngineTest::SetUp();
    auto l = TouchListener::create();
    // Counts the touches that get past the menus, so a test can tell a swallowed touch from one
    // that went behind.
    l->onTouchBegan = [this](Touch&, TouchEvent&) {
      ++layerTouches;
      return true;
    };
    harness->director().eventDispatcher().addListener(std::move(l), layer);
  }
  // An item of a.png (100 x 50) alone in a menu at grid point (x, y).
  MenuItemImage* item(float x, float y) {
    auto i = MenuItemImage::create("a.png", "b.png", [this](MenuItemImage&) { ++taps; });
    Menu* m = add(Menu::create(std::move(i)));
    m->setPosition(x, y);
    // The cast holds because the menu was made with this one item as its only child.
    return static_cast<MenuItemImage*>(m->children().front().get());
  }
  int taps = 0;
  int layerTouches = 0;
};

// Centred on (500, 300), the item spans 450 to 550 by 275 to 325, so (549, 324) is just inside.
// Both the first and the last point must be in that box. The item must also end up unselected when
// the finger slid off.
TEST_F(MenuTest, TapIsATouchThatBeginsAndEndsOnTheItem) {
  struct Case {
    const char* name;
    Vec2 down, up;
    int taps;
  } cases[] = {
      {"inside", {500, 300}, {510, 310}, 1},
      {"on the edge", {549, 324}, {549, 324}, 1},
      {"slides off", {500, 300}, {700, 300}, 0},
      {"begins outside", {700, 300}, {500, 300}, 0},
  };
  MenuItemImage* i = item(500, 300);
  for (const Case& c : cases) {
    taps = 0;
    harness->down(c.down.x, c.down.y);
    harness->move(c.up.x, c.up.y);
    harness->up(c.up.x, c.up.y);
    EXPECT_EQ(taps, c.taps) << c.name;
    EXPECT_FALSE(i->isSelected()) << c.name;
  }
}

TEST_F(MenuTest, TheSelectedImageShowsWhileTheFingerIsOnTheItem) {
  MenuItemImage* i = item(500, 300);
  harness->down(500, 300);
  EXPECT_EQ(i->imageName(), "b.png");
  harness->move(800, 300);
  EXPECT_EQ(i->imageName(), "a.png");
  harness->up(800, 300);
}

// The layer's count goes to 1 on the first tap and stays there on the second, which the restored
// item takes.
TEST_F(MenuTest, ACollapsedItemIsNotTappedAndTheTouchGoesBehind) {
  MenuItemImage* i = item(500, 300);
  i->setScale(0);
  harness->tap(500, 300);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(layerTouches, 1);
  i->setScale(1);
  harness->tap(500, 300);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(layerTouches, 1) << "a hit item swallows the touch";
}

// The item's own scale is still 1 here, so the hit test has to take in its parent's transform.
TEST_F(MenuTest, ACollapsedMenuCollapsesItsItems) {
  MenuItemImage* i = item(500, 300);
  i->parent()->setScale(0);
  harness->tap(500, 300);
  harness->tap(100, 700);  // nowhere near: a collapsed transform must not map every point onto the item
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(layerTouches, 2);
}

// The first menu stays on the layer but no longer hears touches. A menu made afterwards must
// register itself anew.
TEST_F(MenuTest, AMenuAddedAfterRemoveAllListenersIsStillTapped) {
  item(200, 200);
  harness->director().eventDispatcher().removeAllListeners();
  harness->tap(200, 200);
  EXPECT_EQ(taps, 0);
  item(600, 600);
  harness->tap(600, 600);
  EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, TheItemFollowsItsMenusScale) {
  MenuItemImage* i = item(500, 300);
  i->parent()->setScale(2);
  // At scale 2 the item spans 400 to 600 by 250 to 350; at scale 1 it would end at 550 and 325.
  harness->tap(590, 340);  // inside only at double size
  EXPECT_EQ(taps, 1);
}

// Each tap has one obstacle only: first a hidden menu with an enabled item, then a visible menu
// with a disabled item. Both touches reach the layer.
TEST_F(MenuTest, HiddenMenusAndDisabledItemsAreNotTapped) {
  MenuItemImage* i = item(500, 300);
  i->parent()->setVisible(false);
  harness->tap(500, 300);
  i->parent()->setVisible(true);
  i->setEnabled(false);
  harness->tap(500, 300);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(layerTouches, 2);
}

// The touch area follows the new picture: 40 wide, it spans 480 to 520, which leaves 540 outside.
TEST_F(MenuTest, TheNormalImageCanBeReplacedBySprite) {
  MenuItemImage* i = item(500, 300);
  i->setNormalImage(Sprite::create("b.png"));
  EXPECT_EQ(i->imageName(), "b.png");
  EXPECT_EQ(i->contentSize(), Size(40, 40));
  harness->tap(540, 300);  // inside the old 100-wide image only
  EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace enginetest
