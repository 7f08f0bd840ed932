// A widget button from image files, reporting every touch phase to one callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/touchable_node.h"

namespace engine {

struct Texture;
class ScrollView;

// Its hit box is its image's box grown (never shrunk) to the content size set on it, both centred
// on its position, so a small picture can have a large touch area. Inside a scroll view, a finger
// that moves further than kDragSlop turns into a drag of the scroll view and the button's touch is
// cancelled.
class Button : public TouchableNode {
 public:
  enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };
  using Callback = std::function<void(Button& sender, TouchEventType type)>;
  static constexpr float kDragSlop = 12;  // pixels

  static std::unique_ptr<Button> create(const std::string& normal, const std::string& selected = "",
                                        const std::string& disabled = "");
  Button(const Texture* normal, const Texture* selected, const Texture* disabled);

  void setContentSize(Size s) override;
  void setTouchEnabled(bool e) { touchEnabled_ = e; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
  // The hit box in local coordinates.
  Rect hitBox() const;

  void draw(DrawList& out, const Affine& world, std::uint8_t opacity) const override;
  std::string_view typeName() const override { return "Button"; }
  std::optional<std::string> imageName() const override;

 protected:
  bool touchBegan(Touch& touch) override;
  void touchMoved(Touch& touch) override;
  void touchEnded(Touch& touch) override;
  void touchCancelled(Touch& touch) override;
  void resetTouch() override;

 private:
  bool hits(Vec2 scenePoint) const;
  void report(TouchEventType type);
  const Texture* normal_;
  const Texture* selected_;
  const Texture* disabled_;
  Callback callback_;
  ScrollView* dragTarget_ = nullptr;  // set once a touch became a drag of this scroll view
  bool touchEnabled_ = true;
  bool enabled_ = true;
  bool highlighted_ = false;
};

}  // namespace engine
