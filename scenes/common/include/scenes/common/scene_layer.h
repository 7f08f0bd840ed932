// The two factories every screen class has, written once: create() builds the layer, createScene()
// wraps it in a scene for the director. T names itself with `static constexpr const char* kName`.
#pragma once

#include <memory>
#include <new>
#include <string_view>

#include "engine/log.h"
#include "engine/scene.h"
#include "scenes/common/game_layer.h"

template <class T>
class scene_layer : public game_layer {
 public:
  // A layer whose creation ran to the end, or null: a failed allocation or a failed creation
  // (the half-built layer is destroyed here). Every member starts from its default initialiser.
  static std::unique_ptr<T> create() {
    std::unique_ptr<T> layer(new (std::nothrow) T());
    if (!layer || !layer->init()) return nullptr;
    return layer;
  }

  // A new scene whose only child is a new layer. When the layer cannot be made this logs an error
  // and returns null; handing null on (replace_scene) changes nothing, so the game stays on the
  // screen it was on instead of crashing.
  static std::unique_ptr<engine::Scene> createScene() {
    std::unique_ptr<T> layer = T::create();
    if (!layer) {
      engine::log("error: could not create %s", T::kName);
      return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->addChild(std::move(layer));
    return scene;
  }

  // "scene <type>" lines and dumps show the class name.
  std::string_view typeName() const override { return T::kName; }
};
