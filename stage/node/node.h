// The scene-graph node: transform, opacity, ordered children, running state,
// and the actions, schedules and listeners that live exactly as long as it does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/base/color.h"
#include "stage/base/geometry.h"

namespace stage {

class Action;
struct DrawContext;

inline constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- tree ----
  // The parent owns its children. Returns the child, for convenience, or null when there is
  // none or it already has a parent (it stays there).
  Node* addChild(std::unique_ptr<Node> child, int localZ = 0);
  template <class T>
  T* add(std::unique_ptr<T> child, int localZ = 0) {
    return static_cast<T*>(addChild(std::unique_ptr<Node>(std::move(child)), localZ));
  }
  // Detaches the node (exit and cleanup at once); its memory goes at the end of the frame,
  // so a callback that removes its own node can still return safely.
  void removeFromParent();
  void removeChild(Node* child);
  void removeAllChildren();
  // Detaches without destroying: the caller takes ownership (used to move subtrees).
  std::unique_ptr<Node> releaseChild(Node* child);

  Node* parent() const { return parent_; }
  // Sorted by local z, then arrival.
  const std::vector<std::unique_ptr<Node>>& children() const;
  Node* getChildByName(std::string_view name) const;
  Node* getChildByTag(int tag) const;
  // "a/b/c": each segment a direct child of the previous one.
  Node* findByPath(std::string_view path) const;
  // The first node, depth-first, whose name is `name` (this node excluded).
  Node* findDescendant(std::string_view name) const;
  // The scene at the top of the tree (or null when not in one).
  Node* root();
  // Changes with anything that can change what a name path finds (a child added, removed,
  // renamed or reordered, a node destroyed), so a lookup can be kept while it stays the same.
  static std::uint64_t treeVersion();

  // ---- properties ----
  const std::string& name() const { return name_; }
  void setName(std::string name);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  Vec2 position() const { return position_; }
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  // When set, position names the bottom-left corner (scenes and layers work that way);
  // the anchor then only serves as the pivot for scale and rotation.
  bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
  void setIgnoreAnchorForPosition(bool ignore);
  Size contentSize() const { return size_; }
  virtual void setContentSize(Size s);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }
  float rotation() const { return rotation_; }  // degrees, clockwise
  void setRotation(float degrees);

  // Stored as 8 bits: writes wrap, so 255 + 1 reads 0.
  std::uint8_t opacity() const { return opacity_; }
  void setOpacity(int value) { opacity_ = static_cast<std::uint8_t>(value); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  int localZOrder() const { return localZ_; }
  // A changed z puts the node last among the siblings of its new z.
  void setLocalZOrder(int z);
  float globalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }
  // Insertion order among siblings, the last key of the draw order.
  std::uint64_t arrivalOrder() const { return arrival_; }

  // ---- geometry ----
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // The (0, 0, content size) rectangle through the node-to-parent transform.
  Rect boundingBox() const;

  // ---- life cycle ----
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  // Stops actions and schedules and removes listeners, here and below.
  virtual void cleanup();

  // ---- actions ----
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  // Stops the actions of this node and of every node below it.
  void stopAllActionsInTree();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t numberOfRunningActions() const;

  // ---- schedules ----
  using ScheduleFn = std::function<void(float dt)>;
  // Calls fn every `interval` seconds (0: every frame) after `delay`, `repeat` + 1 times
  // (kRepeatForever: until unscheduled). Scheduling an existing key replaces it.
  void schedule(ScheduleFn fn, const std::string& key, float interval = 0, unsigned repeat = kRepeatForever,
                float delay = 0);
  void scheduleOnce(ScheduleFn fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame while running.
  void scheduleUpdate();
  void unscheduleUpdate();
  void unscheduleAll();
  virtual void update(float /*dt*/) {}

  // ---- drawing ----
  // Draws only this node (children are drawn by the director in draw order).
  virtual void draw(DrawContext& /*ctx*/, const Affine& /*toWorld*/, std::uint8_t /*opacity*/) {}

 private:
  void markTransformDirty();
  void sortChildren() const;
  std::unique_ptr<Node> detach(Node* child);

  std::string name_;
  int tag_ = -1;
  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  std::uint8_t opacity_ = 255;
  Color color_ = Color::white();
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  int localZ_ = 0;
  float globalZ_ = 0;
  std::uint64_t arrival_ = 0;
  bool running_ = false;

  Node* parent_ = nullptr;
  mutable std::vector<std::unique_ptr<Node>> children_;
  mutable bool childrenSorted_ = true;

  mutable Affine toParent_;
  mutable bool transformDirty_ = true;

  friend class Director;
};

// Anything with a canvas-sized content area and a bottom-left position.
class Scene : public Node {
 public:
  Scene();
};

class Layer : public Node {
 public:
  Layer();
};

}  // namespace stage
