// Listener registry and delivery. Delivery walks a snapshot, and checks each listener is
// still registered before calling it, so handlers may add or remove listeners freely.
#include "stage/event/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "stage/director/director.h"
#include "stage/node/draw_order.h"
#include "stage/node/node.h"

namespace stage {

// Keeps the registered listeners, ranks them for each event and tracks the touches that are down.
// listeners_ holds a share of each listener, while byNode_ holds raw pointers to those tied to a
// node. Delivery asks inOrder for a sorted snapshot; touchBegan notes which listeners claim a
// touch, and follow takes its moves and its end to those claimants alone. Removal clears
// registered_ at once but may leave the list entry for a later sweep, so unregistered_ must stay
// in step with the flags.
void EventDispatcher::add(std::shared_ptr<EventListener> listener, Node* node, int priority) {
  if (!listener || listener->registered_) return;
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = priority;
  listener->paused_ = node && !node->isRunning();
  listener->serial_ = ++serial_;
  if (node) byNode_[node].push_back(listener.get());
  listeners_.push_back(std::move(listener));
}

void EventDispatcher::addListener(std::shared_ptr<EventListener> listener, Node* node) {
  add(std::move(listener), node, 0);
}

// A priority of 0 is stored as 1, which puts the listener in the band after the nodes.
void EventDispatcher::addListenerFixed(std::shared_ptr<EventListener> listener, int priority) {
  add(std::move(listener), nullptr, priority == 0 ? 1 : priority);
}

// Takes the listener out of byNode_ at once but leaves it in listeners_, counted in unregistered_;
// the caller runs dropUnregistered afterwards. A node's map entry goes with its last listener.
void EventDispatcher::unregister(EventListener& listener) {
  listener.registered_ = false;
  ++unregistered_;
  if (!listener.node_) return;
  auto it = byNode_.find(listener.node_);
  if (it == byNode_.end()) return;
  std::erase(it->second, &listener);
  if (it->second.empty()) byNode_.erase(it);
}

// Unregistered listeners leave the list in one sweep once they are as many as the others:
// removing one then costs nothing like a walk over all of them.
void EventDispatcher::dropUnregistered() {
  // With 10 entries, 4 unregistered ones stay (8 < 10) and the fifth sets off the sweep.
  if (unregistered_ == 0 || unregistered_ * 2 < listeners_.size()) return;
  std::erase_if(listeners_, [](const auto& l) { return !l->registered_; });
  unregistered_ = 0;
}

// The registered_ flag does not say which dispatcher has the listener, so it is looked up here:
// among its node's listeners, or by a walk over the whole list for a fixed one.
bool EventDispatcher::holds(const EventListener* listener) const {
  if (listener->node_) {
    auto it = byNode_.find(listener->node_);
    return it != byNode_.end() && std::find(it->second.begin(), it->second.end(), listener) != it->second.end();
  }
  return std::any_of(listeners_.begin(), listeners_.end(), [listener](const auto& l) { return l.get() == listener; });
}

void EventDispatcher::removeListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  if (!holds(listener)) return;  // registered with another dispatcher: not ours to remove
  unregister(*listener);
  dropUnregistered();
}

void EventDispatcher::removeListenersFor(const Node* node) {
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return;
  // Moved out first, because erasing the map entry destroys the vector in it. The pointers stay
  // good through the loop, as listeners_ keeps its shares until the sweep.
  const std::vector<EventListener*> listeners = std::move(it->second);
  byNode_.erase(it);
  for (EventListener* l : listeners) {
    l->registered_ = false;
    ++unregistered_;
  }
  dropUnregistered();
}

void EventDispatcher::removeAllEventListeners() {
  // Flags are cleared before the list goes, so a delivery in progress, which holds its own shares,
  // skips the listeners it has not reached yet.
  for (auto& l : listeners_) l->registered_ = false;
  listeners_.clear();
  byNode_.clear();
  unregistered_ = 0;
}

void EventDispatcher::pause(const Node* node) {
  if (auto it = byNode_.find(node); it != byNode_.end())
    for (EventListener* l : it->second) l->paused_ = true;
}

void EventDispatcher::resume(const Node* node) {
  if (auto it = byNode_.find(node); it != byNode_.end())
    for (EventListener* l : it->second) l->paused_ = false;
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size() - unregistered_; }

// With three items drawn, the last gets rank 1 and the first 3; a node that is not drawn gets
// 2^40, behind them all. Ascending keys then put the front-most node first, and fixed -5 ahead of
// fixed -1. The returned shares keep a listener alive even if a handler removes it.
template <class T>
std::vector<std::shared_ptr<T>> EventDispatcher::inOrder() const {
  // Node listeners rank by how far forward their node is drawn; nodes not drawn rank last.
  std::unordered_map<const Node*, std::size_t> rank;
  if (Node* scene = director().runningScene()) {
    std::vector<DrawItem> order;
    collectDrawOrder(scene, Affine::identity(), order);
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i].node] = order.size() - i;
  }
  struct Ranked {
    std::shared_ptr<T> listener;
    int band;  // 0: negative fixed, 1: nodes, 2: positive fixed
    long long key;
    unsigned long long serial;
  };
  std::vector<Ranked> list;
  for (const auto& l : listeners_) {
    if (!l->registered_) continue;
    auto typed = std::dynamic_pointer_cast<T>(l);
    if (!typed) continue;
    if (l->node_) {
      auto it = rank.find(l->node_);
      const long long r = it == rank.end() ? 1LL << 40 : static_cast<long long>(it->second);
      list.push_back({typed, 1, r, l->serial_});
    } else {
      list.push_back({typed, l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_, l->serial_});
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.key != b.key) return a.key < b.key;
    return a.serial > b.serial;  // the newer of two equals goes first
  });
  std::vector<std::shared_ptr<T>> out;
  out.reserve(list.size());
  for (auto& r : list) out.push_back(std::move(r.listener));
  return out;
}

namespace {
bool canReceive(const EventListener& l) { return l.isRegistered() && l.isEnabled(); }
}  // namespace

void EventDispatcher::forgetClaims(int id) {
  for (auto& l : listeners_)
    if (auto* touch = dynamic_cast<TouchListener*>(l.get())) touch->claimed_.erase(id);
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
  if (!enabled_) return;
  // A new touch under a known id means the old one is gone, even if its end never came.
  std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
  forgetClaims(id);
  touches_.push_back(Touch{id, location, location, location});
  const Touch touch = touches_.back();
  for (auto& l : inOrder<TouchListener>()) {
    if (!canReceive(*l) || l->paused_ || !l->onBegan) continue;
    if (!l->onBegan(touch)) continue;
    // onBegan may have removed its own listener, which then takes no claim; its swallowTouches
    // still ends the delivery.
    if (l->isRegistered()) l->claimed_.insert(id);
    if (l->swallowTouches) break;
  }
}

void EventDispatcher::follow(int id, Vec2 location, Phase phase) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) return;
  // A touch begun at (10, 10) and moved to (14, 10) reports (10, 10) as both previous and start.
  it->previousLocation = it->location;
  it->location = location;
  const Touch touch = *it;
  const bool over = phase != Phase::Moved;
  // Out of touches_ before handlers run, so a cancelAllTouches called from one cannot end this
  // touch a second time.
  if (over) touches_.erase(it);
  // Gathered before forgetClaims wipes the claims they are picked by. While events are disabled
  // the list stays empty, yet the touch's new place or its end is still recorded.
  std::vector<std::shared_ptr<TouchListener>> claimants;
  if (enabled_)
    for (auto& l : inOrder<TouchListener>())
      if (l->claimed_.count(id)) claimants.push_back(l);
  // Every claim goes with its touch, heard or not, so no claim outlives it.
  if (over) forgetClaims(id);
  for (auto& l : claimants) {
    if (!canReceive(*l) || l->paused_) continue;
    if (phase == Phase::Moved) {
      if (l->onMoved) l->onMoved(touch);
    } else if (phase == Phase::Cancelled && l->onCancelled) {
      l->onCancelled(touch);
    } else if (l->onEnded) {
      l->onEnded(touch);
    }
    if (l->swallowTouches) break;
  }
}

void EventDispatcher::touchMoved(int id, Vec2 location) { follow(id, location, Phase::Moved); }
void EventDispatcher::touchEnded(int id, Vec2 location) { follow(id, location, Phase::Ended); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { follow(id, location, Phase::Cancelled); }

void EventDispatcher::cancelAllTouches() {
  const std::vector<Touch> down = touches_;  // follow() takes each out as it ends
  // Passing the last location makes previousLocation equal to it, so a cancel shows no movement.
  for (const Touch& t : down) follow(t.id, t.location, Phase::Cancelled);
}

// Keys have no claims or swallowing: every listener able to hear one is called, checked just
// before its turn.
void EventDispatcher::keyPressed(Key key) {
  if (!enabled_) return;
  for (auto& l : inOrder<KeyListener>())
    if (canReceive(*l) && !l->paused_ && l->onPressed) l->onPressed(key);
}

void EventDispatcher::keyReleased(Key key) {
  if (!enabled_) return;
  for (auto& l : inOrder<KeyListener>())
    if (canReceive(*l) && !l->paused_ && l->onReleased) l->onReleased(key);
}

}  // namespace stage
