// Where a screen goes when it leaves its own folder: the title screen, the activity selection, an
// activity, or a new instance of itself. The app answers (it is the one place that knows every
// screen), so that no scene folder includes another; screens ask through game_layer's go_home(),
// go_activity_selection(), open_activity() and restart().
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Scene;
}  // namespace engine

class navigation {
 public:
  // The activities of the activity strip, in its order: start button n opens activity n.
  static constexpr int kActivities = 3;

  virtual ~navigation() = default;
  // Each answer is a new scene, or null when it could not be made (its error is logged): handed on
  // to replace_scene, null leaves the running scene on screen.
  virtual std::unique_ptr<engine::Scene> home() = 0;
  virtual std::unique_ptr<engine::Scene> activity_selection() = 0;
  // 1 the makeup studio, 2 the dress-up studio, 3 the drum stage; null for any other n.
  virtual std::unique_ptr<engine::Scene> activity(int n) = 0;
  // The type name of activity n's screen ("makeup_view", ...), empty for any other n: the files a
  // screen needs are known by its type.
  virtual std::string_view activity_type(int n) = 0;
  // A new instance of the screen whose layer has the type name `type` (its restart); null for a
  // type the app does not make.
  virtual std::unique_ptr<engine::Scene> again(std::string_view type) = 0;

  // The answers screens get: installed by the app at launch, before the first screen is made (and
  // by tests that make screens without the app). Not owned.
  static void install(navigation* answers);
  // Nothing is installed any more, if `answers` were (their owner goes).
  static void uninstall(const navigation* answers);
  static navigation& installed();
};
