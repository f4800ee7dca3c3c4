// Runs every node's actions each frame. Nodes that are not running keep theirs paused.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "stage/action/action.h"

namespace stage {

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target now; it advances from the next update on.
  Action* add(std::unique_ptr<Action> action, Node* target, bool paused);
  void remove(Action* action);
  void removeByTag(int tag, const Node* target);
  void removeAll(const Node* target);
  Action* getByTag(int tag, const Node* target) const;
  std::size_t count(const Node* target) const;
  void pause(const Node* target);
  void resume(const Node* target);

  void update(double dt);

 private:
  struct Slot {
    std::unique_ptr<Action> action;
    bool removed = false;
  };
  struct Element {
    Node* target = nullptr;
    bool paused = false;
    bool dead = false;
    std::vector<Slot> slots;
  };

  Element* find(const Node* target) const;
  void dropSlot(Element& e, std::size_t i);
  void compact();

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> index_;
  bool updating_ = false;
};

}  // namespace stage
