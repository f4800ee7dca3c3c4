// Menu and MenuItemImage: which item a finger is on, and when an item fires.
#include "stage/ui/menu.h"

#include <algorithm>

#include "stage/director/director.h"
#include "stage/event/listeners.h"
#include "stage/render/textured_quad.h"
#include "stage/resource/texture_cache.h"

namespace stage {

// ---- MenuItemImage ----

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                     Callback cb) {
  auto item = std::make_unique<MenuItemImage>();
  item->setNormalImage(normal);
  // setNormalImage() leaves normal_ untouched when loading fails, so on a new item null means
  // exactly that.
  if (!item->normal_) return nullptr;
  item->setPressedImage(pressed);
  item->callback_ = std::move(cb);
  return item;
}

MenuItemImage::MenuItemImage() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItemImage::setNormalImage(const std::string& picture) {
  std::shared_ptr<Texture> texture = textures().load(picture);
  // A picture that fails to load keeps the previous one, along with the size that goes with it.
  if (!texture) return;
  normal_ = std::move(texture);
  setContentSize({static_cast<float>(normal_->width()), static_cast<float>(normal_->height())});
}

void MenuItemImage::setPressedImage(const std::string& picture) {
  pressed_ = picture.empty() ? nullptr : textures().load(picture);
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Drops the pressed look at once, since a disabled item is no longer found by itemAt() and so
  // cannot be selected again by a moving finger.
  if (!enabled) selected_ = false;
}

void MenuItemImage::activate() {
  // The callback may remove the item (or the whole menu): nothing of ours is used after it.
  if (enabled_ && callback_) {
    // Called through a copy, because destroying the item would also destroy callback_ while it is
    // still running.
    Callback cb = callback_;
    cb(this);
  }
}

void MenuItemImage::draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) {
  const Texture* shown = selected_ && pressed_ ? pressed_.get() : normal_.get();
  if (!shown || opacity == 0) return;
  drawTexturedQuad(ctx, toWorld, *shown, {{0, 0}, contentSize()}, {}, color(), opacity, Blend::Alpha);
}

// ---- Menu ----

std::unique_ptr<Menu> Menu::create() { return std::make_unique<Menu>(); }

Menu::Menu() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(0, 0);
  // The size is read once, here, so the director's view must have its design size before a menu is
  // made.
  setContentSize(director().view().designSize());
  listener_ = std::make_shared<TouchListener>();
  listener_->swallowTouches = true;
  // These handlers hold a bare pointer to the menu, so they must not be called once it is
  // destroyed.
  listener_->onBegan = [this](const Touch& t) { return onTouchBegan(t.location); };
  listener_->onMoved = [this](const Touch& t) { onTouchMoved(t.location); };
  listener_->onEnded = [this](const Touch& t) { onTouchEnded(t.location); };
  listener_->onCancelled = [this](const Touch&) { onTouchCancelled(); };
  // Paused by the dispatcher until the menu runs; removed when the menu is destroyed.
  director().eventDispatcher().addListener(listener_, this);
}

MenuItemImage* Menu::addItem(std::unique_ptr<MenuItemImage> item, int z) { return add(std::move(item), z); }

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Lets go of a touch in progress, so lifting the finger afterwards fires nothing, even if the
  // menu is enabled again by then.
  if (!enabled) onTouchCancelled();
}

bool Menu::isShown() const {
  // The walk starts at the menu itself; one hidden ancestor is enough to refuse touches.
  for (const Node* n = this; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItemImage* Menu::itemAt(Vec2 location) const {
  // Bounding boxes of the children are in the menu's space, so the world location is converted
  // once for all of them.
  const Vec2 local = convertToNodeSpace(location);
  // Front-most first: the last drawn item wins where two overlap.
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // Children of other kinds are skipped, so they never block an item they cover.
    auto* item = dynamic_cast<MenuItemImage*>(it->get());
    if (item && item->isVisible() && item->isEnabled() && item->boundingBox().contains(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Vec2 location) {
  // A tracked item means another finger holds the menu, so a second touch is refused. Asking
  // through trackedItem() also forgets an item removed meanwhile, which would otherwise block
  // every later touch.
  if (!enabled_ || !isRunning() || !isShown() || trackedItem()) return false;
  tracked_ = itemAt(location);
  if (tracked_ && filter_ && !filter_(*tracked_, location)) tracked_ = nullptr;
  if (!tracked_) return false;
  tracked_->setSelected(true);
  return true;
}

MenuItemImage* Menu::trackedItem() {
  // The item may have been removed while the finger was down.
  const auto& kids = children();
  // tracked_ may point to a destroyed item, so it is only compared with the present children and
  // not dereferenced until found among them.
  const bool present =
      std::any_of(kids.begin(), kids.end(), [this](const auto& child) { return child.get() == tracked_; });
  if (!present) tracked_ = nullptr;
  return tracked_;
}

void Menu::onTouchMoved(Vec2 location) {
  // Sliding off the item releases its look and sliding back presses it again; a point covered by
  // another enabled item in front counts as off.
  if (MenuItemImage* item = trackedItem()) item->setSelected(itemAt(location) == item);
}

void Menu::onTouchEnded(Vec2 location) {
  MenuItemImage* item = trackedItem();
  // Cleared before activate(), whose callback may destroy this menu; no member may be touched
  // after that call.
  tracked_ = nullptr;
  if (!item) return;
  item->setSelected(false);
  // itemAt() checks again that the item is visible and enabled, so one hidden or disabled during
  // the touch does not fire.
  if (enabled_ && itemAt(location) == item) item->activate();
}

void Menu::onTouchCancelled() {
  if (MenuItemImage* item = trackedItem()) item->setSelected(false);
  tracked_ = nullptr;
}

}  // namespace stage
