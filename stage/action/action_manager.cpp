// Action bookkeeping. Removal while updating only marks slots, so an action that stops
// itself (or its node) from a callback is never destroyed while it is still running.
#include "stage/action/action_manager.h"

#include <algorithm>

namespace stage {

// Each target node has one Element, owned by elements_ and looked up through index_, which holds
// that node's actions in slots. update steps the slots in order, marks the finished ones and then
// compacts. While updating_ is set, removals only mark slots or elements, so the loop's indices
// and the running action stay valid. An element that removeAll marks dead leaves index_ at once,
// so a later add for the same node builds a fresh one.
ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

Action* ActionManager::add(std::unique_ptr<Action> action, Node* target, bool paused) {
  Element* e = find(target);
  if (!e) {
    elements_.push_back(std::make_unique<Element>());
    e = elements_.back().get();
    e->target = target;
    // Counts only for a node's first action: an existing element keeps its own paused state and
    // the argument is ignored.
    e->paused = paused;
    index_[target] = e;
  }
  // Taken before the move below. The action lives on the heap, so this pointer survives growth of
  // the slot vector.
  Action* raw = action.get();
  e->slots.push_back(Slot{std::move(action), false});
  raw->startWithTarget(target);
  return raw;
}

void ActionManager::dropSlot(Element& e, std::size_t i) {
  if (e.slots[i].removed) return;
  e.slots[i].action->stop();
  if (updating_)
    e.slots[i].removed = true;
  else
    e.slots.erase(e.slots.begin() + static_cast<std::ptrdiff_t>(i));
}

void ActionManager::remove(Action* action) {
  if (!action) return;
  Element* e = find(action->target());
  if (!e) return;
  for (std::size_t i = 0; i < e->slots.size(); ++i)
    if (e->slots[i].action.get() == action) return dropSlot(*e, i);
}

void ActionManager::removeByTag(int tag, const Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (std::size_t i = 0; i < e->slots.size(); ++i)
    if (!e->slots[i].removed && e->slots[i].action->tag() == tag) return dropSlot(*e, i);
}

void ActionManager::removeAll(const Node* target) {
  Element* e = find(target);
  if (!e) return;
  index_.erase(target);
  for (auto& s : e->slots)
    if (!s.removed) s.action->stop();
  if (updating_) {
    for (auto& s : e->slots) s.removed = true;
    e->dead = true;
    return;
  }
  elements_.erase(std::find_if(elements_.begin(), elements_.end(), [e](const auto& p) { return p.get() == e; }));
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
  const Element* e = find(target);
  if (!e) return nullptr;
  for (const auto& s : e->slots)
    if (!s.removed && s.action->tag() == tag) return s.action.get();
  return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
  const Element* e = find(target);
  if (!e) return 0;
  return static_cast<std::size_t>(
      std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return !s.removed; }));
}

void ActionManager::pause(const Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resume(const Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(double dt) {
  updating_ = true;
  // Elements and actions added during this update wait for the next one.
  const std::size_t elementCount = elements_.size();
  for (std::size_t ei = 0; ei < elementCount; ++ei) {
    Element* e = elements_[ei].get();
    if (e->paused || e->dead) continue;
    const std::size_t slotCount = e->slots.size();
    // A step may pause this node or remove all its actions, so both flags are read again before
    // each slot.
    for (std::size_t si = 0; si < slotCount && !e->dead && !e->paused; ++si) {
      // Index again each time: a callback may add actions and grow the vector.
      if (e->slots[si].removed) continue;
      Action* a = e->slots[si].action.get();
      a->step(dt);
      if (!e->slots[si].removed && a->isDone()) {
        // Marked before stop, so a remove of the same action made from inside stop returns early
        // in dropSlot instead of stopping it twice.
        e->slots[si].removed = true;
        a->stop();
      }
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  for (auto& e : elements_) std::erase_if(e->slots, [](const Slot& s) { return s.removed; });
  std::erase_if(elements_, [this](const std::unique_ptr<Element>& e) {
    const bool gone = e->dead || e->slots.empty();
    // A dead element left index_ in removeAll, and its key may by now lead to a newer element for
    // the same node, which must stay.
    if (gone && !e->dead) index_.erase(e->target);
    return gone;
  });
}

}  // namespace stage
