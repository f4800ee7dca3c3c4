// Delivers touches and keys to listeners in priority order: negative fixed priorities,
// then node listeners front-most first (by draw order), then positive fixed priorities.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "stage/event/listeners.h"

namespace stage {

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void addListener(std::shared_ptr<EventListener> listener, Node* node);
  // Priority must not be 0 (that band belongs to node listeners).
  void addListenerFixed(std::shared_ptr<EventListener> listener, int priority);
  void removeListener(EventListener* listener);
  void removeListenersFor(const Node* node);
  void removeAllEventListeners();
  void pause(const Node* node);
  void resume(const Node* node);
  std::size_t listenerCount() const;

  // Off while a scene fades in: every event is dropped.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // Locations in design points.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  // Every touch that is down is cancelled where it is, as if its end had come there; what
  // its finger does afterwards reaches nobody.
  void cancelAllTouches();
  void keyPressed(Key key);
  void keyReleased(Key key);

 private:
  enum class Phase { Moved, Ended, Cancelled };
  void add(std::shared_ptr<EventListener> listener, Node* node, int priority);
  template <class T>
  std::vector<std::shared_ptr<T>> inOrder() const;
  void follow(int id, Vec2 location, Phase phase);
  void forgetClaims(int id);
  bool holds(const EventListener* listener) const;
  void unregister(EventListener& listener);
  void dropUnregistered();

  std::vector<std::shared_ptr<EventListener>> listeners_;  // unregistered ones leave in sweeps
  // The registered listeners of each node, so a node's teardown does not walk everyone's.
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
  std::size_t unregistered_ = 0;
  std::vector<Touch> touches_;
  unsigned long long serial_ = 0;
  bool enabled_ = true;
};

}  // namespace stage
