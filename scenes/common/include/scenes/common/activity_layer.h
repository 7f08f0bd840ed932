// The base of the three activity scenes: the scene pattern plus the pop-out menu with its handlers
// `home_method`, `refresh_method`, `sound_method` and `menusetting_method`. T supplies `kName` and
// `static constexpr popout_spec kPopout` for its differences. Its layout() calls build_popout()
// where its steps build the menu, its onTouchBegan() calls test_popout_toggle() at the toggle's
// place among its tests, and a scene that parks the menu brings it in with popout.place().
#pragma once

#include "scenes/common/popout_menu.h"
#include "scenes/common/scene_layer.h"

template <class T>
class activity_layer : public scene_layer<T> {
 public:
  // Back to a new title screen, without a transition.
  void home_method() {
    this->go_home();
    if (T::kPopout.home_sfx) this->play_effect(T::kPopout.home_sfx);
  }
  // A new instance of the same scene, built from scratch, through a 1.0 s fade.
  void refresh_method() {
    this->restart(1.0f);
    if (T::kPopout.refresh_sfx) this->play_effect(T::kPopout.refresh_sfx);
  }
  void sound_method() { popout.switch_sound(this->audio()); }
  void menusetting_method() { popout.menusetting(this->button_scale()); }

 protected:
  // Where its layout puts the pop-out menu, a scene calls this.
  void build_popout() {
    popout.build(*this, *this, T::kPopout.places,
                 {[this] { home_method(); }, [this] { refresh_method(); }, [this] { sound_method(); }});
  }
  // The toggle's test among a touch-began handler's tests: the click, then open or close.
  void test_popout_toggle(engine::Vec2 scene_point) {
    if (!popout.toggle_hit(scene_point)) return;
    this->play_effect("button1.mp3");
    menusetting_method();
  }

  popout_menu popout;
};
