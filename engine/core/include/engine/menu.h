// Image menu items and the menu that makes them tappable.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/touchable_node.h"

namespace engine {

class Sprite;
struct Texture;

// An item showing its normal image, or its selected image while a finger is on it. Centred on its
// position like a sprite.
class MenuItemImage : public Node {
 public:
  using Handler = std::function<void(MenuItemImage& sender)>;
  // A missing image is a placeholder (see TextureCache); an empty selected name reuses the normal one.
  static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                               Handler handler);
  MenuItemImage(const Texture* normal, const Texture* selected, Handler handler);

  // Shows the sprite's image as the normal image from now on (the sprite itself is not kept).
  void setNormalImage(std::unique_ptr<Sprite> sprite);
  void setNormalImage(const std::string& file);
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool s) { selected_ = s; }
  // Calls the handler, as a tap does.
  void activate();

  void draw(DrawList& out, const Affine& world, std::uint8_t opacity) const override;
  std::string_view typeName() const override { return "MenuItem"; }
  std::optional<std::string> imageName() const override;

 private:
  const Texture* normal_;
  const Texture* selectedImage_;
  Handler handler_;
  bool enabled_ = true;
  bool selected_ = false;
};

// Holds items and taps them: an item is tapped when a touch begins and ends inside it. A touch that
// begins on no item (an item at scale 0 has an empty box) is not claimed and goes on to the nodes
// behind. The menu is a corner-origin container; an item placed at (0, 0) sits on the menu's
// position.
class Menu : public TouchableNode {
 public:
  static std::unique_ptr<Menu> create();
  static std::unique_ptr<Menu> create(std::unique_ptr<MenuItemImage> item);
  Menu();
  MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item) { return addChild(std::move(item)); }

  std::string_view typeName() const override { return "Menu"; }

 protected:
  bool touchBegan(Touch& touch) override;
  void touchMoved(Touch& touch) override;
  void touchEnded(Touch& touch) override;
  void touchCancelled(Touch& touch) override;
  void resetTouch() override;

 private:
  MenuItemImage* itemAt(Vec2 scenePoint) const;
  MenuItemImage* tracked_ = nullptr;
  int trackedTouch_ = -1;
};

}  // namespace engine
