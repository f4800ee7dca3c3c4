// Picture buttons and the menu that gives them touches: an item shows its pressed picture
// while the finger is on it and calls back when the finger lifts on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "stage/node/node.h"
#include "stage/render/renderer.h"

namespace stage {

class TouchListener;

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(MenuItemImage*)>;

  // Null when the normal picture cannot be loaded; an empty or missing pressed picture
  // falls back to the normal one.
  static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed, Callback cb);
  MenuItemImage();

  void setNormalImage(const std::string& picture);
  void setPressedImage(const std::string& picture);
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  void draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) override;

 private:
  friend class Menu;
  void setSelected(bool selected) { selected_ = selected; }
  void activate();

  std::shared_ptr<Texture> normal_;
  std::shared_ptr<Texture> pressed_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class Menu : public Node {
 public:
  // At (0, 0), canvas-sized, positioned by its bottom-left corner like a layer.
  static std::unique_ptr<Menu> create();
  Menu();

  MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item, int z = 0);
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Asked when a touch begins on an item (the location in world space): false leaves the
  // touch to the nodes behind, for a scene whose other buttons share the item's touch area.
  using TouchFilter = std::function<bool(const MenuItemImage& item, Vec2 location)>;
  void setTouchFilter(TouchFilter filter) { filter_ = std::move(filter); }

 private:
  bool onTouchBegan(Vec2 location);
  void onTouchMoved(Vec2 location);
  void onTouchEnded(Vec2 location);
  void onTouchCancelled();
  MenuItemImage* itemAt(Vec2 location) const;
  MenuItemImage* trackedItem();
  bool isShown() const;

  std::shared_ptr<TouchListener> listener_;
  MenuItemImage* tracked_ = nullptr;  // the item the claimed touch began on
  bool enabled_ = true;
  TouchFilter filter_;
};

}  // namespace stage
