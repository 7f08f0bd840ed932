// Image menu items and the menu's touch handling: a tap is a touch that begins and ends on an item.
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace engine {

// Follows one touch at a time from the item it lands on, and runs that item's handler if the
// release is on the same item. touchBegan sets tracked_ and trackedTouch_ together, later phases
// ignore other touch ids, and resetTouch puts the two back to null and -1 for the next touch.
std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     Handler handler) {
  Director* d = Director::current();  // the pictures come before the item (see director.h)
  const Texture* n = imageTexture(d, normal);
  const Texture* s = selected.empty() ? n : imageTexture(d, selected);
  return std::make_unique<MenuItemImage>(n, s, std::move(handler));
}

MenuItemImage::MenuItemImage(const Texture* normal, const Texture* selected, Handler handler)
    : normal_(normal), selectedImage_(selected), handler_(std::move(handler)) {
  setContentSize(normal_->size);
}

// Only the sprite's texture is kept; the sprite itself is destroyed with the parameter. Null
// changes nothing.
void MenuItemImage::setNormalImage(std::unique_ptr<Sprite> sprite) {
  if (!sprite) return;
  normal_ = sprite->texture();
  setContentSize(normal_->size);
}

void MenuItemImage::setNormalImage(const std::string& file) {
  normal_ = imageTexture(director(), file);
  setContentSize(normal_->size);
}

void MenuItemImage::activate() {
  if (handler_) handler_(*this);
}

void MenuItemImage::draw(DrawList& out, const Affine& world, std::uint8_t opacity) const {
  drawImage(out, selected_ ? *selectedImage_ : *normal_, world, color(), opacity);
}

std::optional<std::string> MenuItemImage::imageName() const {
  return (selected_ ? selectedImage_ : normal_)->name;
}

std::unique_ptr<Menu> Menu::create() {
  return std::make_unique<Menu>();
}

std::unique_ptr<Menu> Menu::create(std::unique_ptr<MenuItemImage> item) {
  auto menu = std::make_unique<Menu>();
  if (item) {
    item->setPosition(0, 0);
    menu->addItem(std::move(item));
  }
  return menu;
}

Menu::Menu() : TouchableNode(true) {
  setOriginAtCorner(true);
}

bool Menu::touchBegan(Touch& t) {
  // An id of 0 or more means a touch is being followed, so a second finger is refused until then.
  if (trackedTouch_ >= 0 || !isVisibleInTree()) return false;
  tracked_ = itemAt(t.location());
  if (!tracked_) return false;
  trackedTouch_ = t.id();
  tracked_->setSelected(true);
  return true;
}

void Menu::touchMoved(Touch& t) {
  // Sliding off the item clears its highlight and sliding back restores it; another item under the
  // finger is not picked up.
  if (tracked_ && t.id() == trackedTouch_) tracked_->setSelected(itemAt(t.location()) == tracked_);
}

void Menu::touchEnded(Touch& t) {
  if (!tracked_ || t.id() != trackedTouch_) return;
  MenuItemImage* item = tracked_;
  // The reset clears tracked_, hence the local copy, and the handler then runs with the menu
  // already free for a new touch.
  resetTouch();
  if (itemAt(t.location()) == item) item->activate();
}

void Menu::touchCancelled(Touch& t) {
  if (t.id() == trackedTouch_) resetTouch();
}

void Menu::resetTouch() {
  if (tracked_) tracked_->setSelected(false);
  tracked_ = nullptr;
  trackedTouch_ = -1;
}

MenuItemImage* Menu::itemAt(Vec2 scenePoint) const {
  const auto& kids = children();
  // Going from the last child to the first lets the later of two overlapping items win.
  for (std::size_t i = kids.size(); i-- > 0;) {
    auto* item = dynamic_cast<MenuItemImage*>(kids[i].get());
    if (item && item->isVisible() && item->isEnabled() && item->sceneBoundingBox().containsPoint(scenePoint))
      return item;
  }
  return nullptr;
}

}  // namespace engine
