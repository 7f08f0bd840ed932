// The dress-up studio's touch handling, the buttons' bounce and the sparkles on each wardrobe piece.
#include "engine/action.h"
#include "engine/particle_system.h"
#include "scenes/common/enum_rows.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/dressup/wardrobe_piece.h"

struct dressup_view::sparkle {
  wardrobe_piece::slot which;
  const char* file;
  engine::Vec2 at;  // grid point, on the piece it greets
};

constexpr const dressup_view::sparkle dressup_view::kSparkles[] = {
    {.which = wardrobe_piece::dress, .file = "dreesup.plist", .at = {245, 350}},
    {.which = wardrobe_piece::drum, .file = "drees2.plist", .at = {680, 265}},
    {.which = wardrobe_piece::shoes, .file = "bigstar.plist", .at = {233, 64}},
    {.which = wardrobe_piece::bracelet, .file = "braclet.plist", .at = {135, 407}},
    {.which = wardrobe_piece::hairstyle, .file = "drees1.plist", .at = {229, 670}},
};

namespace {

// Above every other child, the pop-out menus (z-order 5) included.
constexpr int kSparkleZ = 10;

}  // namespace

bool dressup_view::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  const engine::Vec2 at = touch.location();
  test_popout_toggle(at);
  // Independent tests, no else: a point inside two boxes fires both, in this order.
  for (const wardrobe_piece& piece : kWardrobe) {
    engine::Sprite& button = *(this->*piece.button);
    if (!button.boundingBox().containsPoint(at)) continue;
    play_effect("button1.mp3");
    bounce(button);
    (this->*piece.handler)();
  }
  if (next_btn->boundingBox().containsPoint(at)) {
    play_effect("button1.mp3");
    go_activity_selection();
  }
  return true;
}

void dressup_view::bounce(engine::Sprite& button) const {
  // A bounce still running is not stopped; the newest one ends last, at the resting scale.
  const float rest = button_scale();
  button.runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, rest * 1.1f),
                                            engine::ScaleTo::create(0.2f, rest)));
}

void dressup_view::dressparticle() {
  add_sparkle(kSparkles[wardrobe_piece::dress]);
}
void dressup_view::drumparticle() {
  add_sparkle(kSparkles[wardrobe_piece::drum]);
}
void dressup_view::shoesparticle() {
  add_sparkle(kSparkles[wardrobe_piece::shoes]);
}
void dressup_view::bracletarticle() {
  add_sparkle(kSparkles[wardrobe_piece::bracelet]);
}
void dressup_view::hairparticle() {
  add_sparkle(kSparkles[wardrobe_piece::hairstyle]);
}

void dressup_view::add_sparkle(const sparkle& effect) {
  static_assert(rows_follow_enum(kSparkles, &sparkle::which),
                "the builders index the rows by slot: one row per piece, in the enum's order");
  auto emitter = engine::ParticleSystem::create(effect.file);
  emitter->setPosition(grid_point(effect.at.x, effect.at.y));
  emitter->setScale(scale_w);
  addChild(std::move(emitter), kSparkleZ);
}
