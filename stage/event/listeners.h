// Touch and key listeners. A listener tied to a node follows the node's life: paused while
// it is not running, removed when it is destroyed.
#pragma once

#include <functional>
#include <set>

#include "stage/base/geometry.h"

namespace stage {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;  // design points
  Vec2 previousLocation;
  Vec2 startLocation;
};

enum class Key { Back, Other };

class EventListener {
 public:
  virtual ~EventListener() = default;
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  Node* node() const { return node_; }
  bool isRegistered() const { return registered_; }

 private:
  bool enabled_ = true;
  bool registered_ = false;
  bool paused_ = false;
  Node* node_ = nullptr;  // null for fixed priority
  int fixedPriority_ = 0;
  unsigned long long serial_ = 0;
  friend class EventDispatcher;
};

class TouchListener : public EventListener {
 public:
  std::function<bool(const Touch&)> onBegan;  // true claims the touch
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;  // falls back to onEnded when unset
  bool swallowTouches = false;

 private:
  std::set<int> claimed_;
  friend class EventDispatcher;
};

class KeyListener : public EventListener {
 public:
  std::function<void(Key)> onPressed;
  std::function<void(Key)> onReleased;
};

}  // namespace stage
