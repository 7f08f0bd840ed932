// The probe game's two screens.
#include "probe_layer.h"

#include "engine/ad_bridge.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace probe {

namespace {
// Kept outside the layer because each call of createScene makes a new one. It is never reset, so
// it counts over the whole process.
long long g_secondScreenTouches = 0;
}  // namespace

long long ProbeLayer::secondScreenTouches() {
  return g_secondScreenTouches;
}

std::unique_ptr<engine::Scene> ProbeLayer::createScene(int stage) {
  auto scene = engine::Scene::create();
  auto layer = std::make_unique<ProbeLayer>(stage);
  // A layer that fails to start gives no scene at all; buttonTapped then stays on the current
  // screen.
  if (!layer->init()) return nullptr;
  scene->addChild(std::move(layer));
  return scene;
}

bool ProbeLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Director& d = *director();
  const engine::Size s = d.visibleSize();
  engine::log("size %gx%g", static_cast<double>(s.width), static_cast<double>(s.height));
  auto face = engine::Sprite::create("face.png");
  face->setPosition(s.width / 2, s.height / 2);
  addChild(std::move(face));
  if (stage_ == 1) {
    // writeAssets makes no such picture, so stage 1 also shows how the engine copes with a missing
    // one.
    addChild(engine::Sprite::create("absent.png"))->setPosition(40, 40);
    // The callback keeps a bare `this`. The item goes into the menu and the menu into this layer,
    // which ties it to the layer it calls.
    auto item =
        engine::MenuItemImage::create("button.png", "", [this](engine::MenuItemImage&) { buttonTapped(); });
    auto menu = engine::Menu::create(std::move(item));
    // A quarter of the way along both axes, whatever the size: (256, 192) at 1024 x 768 and (512,
    // 384) at 2048 x 1536.
    menu->setPosition(s.width / 1024 * 256, s.height / 768 * 192);
    addChild(std::move(menu), 1);
  }
  return true;
}

void ProbeLayer::onEnter() {
  // The base class enters first. A new listener is then registered on each entry, with this layer
  // as its owner, and its four callbacks only forward to the methods below.
  engine::Layer::onEnter();
  auto listener = engine::TouchListener::create();
  listener->onTouchBegan = [this](engine::Touch& t, engine::TouchEvent& e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](engine::Touch& t, engine::TouchEvent& e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch& t, engine::TouchEvent& e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](engine::Touch& t, engine::TouchEvent& e) { onTouchCancelled(t, e); };
  director()->eventDispatcher().addListener(std::move(listener), this);
}

void ProbeLayer::logTouch(const char* phase, const engine::Touch& touch) const {
  // Nine significant digits are enough to get a 32-bit float back exactly, so a test can compare
  // the logged point without rounding.
  engine::log("touch %s %d %.9g %.9g", phase, touch.id(), static_cast<double>(touch.location().x),
              static_cast<double>(touch.location().y));
}

bool ProbeLayer::onTouchBegan(engine::Touch& touch, engine::TouchEvent&) {
  logTouch("began", touch);
  // On stage 1 a touch is only logged. Here the count goes up before the ad and audio calls, so it
  // includes the touch being handled.
  if (stage_ == 2) {
    ++g_secondScreenTouches;
    engine::Director& d = *director();
    d.ads().showFullscreen("chartboost");
    d.audio().setBackgroundMusicVolume(0);
    d.audio().setEffectsVolume(0);
    d.audio().stopBackgroundMusic();
  }
  return true;
}

void ProbeLayer::onTouchMoved(engine::Touch& touch, engine::TouchEvent&) {
  logTouch("moved", touch);
}
void ProbeLayer::onTouchEnded(engine::Touch& touch, engine::TouchEvent&) {
  logTouch("ended", touch);
}
void ProbeLayer::onTouchCancelled(engine::Touch& touch, engine::TouchEvent&) {
  logTouch("cancelled", touch);
}

void ProbeLayer::buttonTapped() {
  engine::Director& d = *director();
  d.audio().playEffect("click.mp3");
  engine::log("tapped");
  d.ads().showBanner("admob", 3);
  // Replacing the scene comes last because it may end the life of the layer running this method;
  // nothing after it uses `this`.
  if (auto next = createScene(2)) d.replaceScene(std::move(next));
}

}  // namespace probe
