// Timed callbacks owned by nodes, by key. Paused while their node is not running.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // `repeat` extra calls after the first (0xFFFFFFFF: forever). A key already scheduled on
  // the target is replaced.
  void schedule(const Node* target, const std::string& key, Callback fn, float interval, unsigned repeat, float delay,
                bool paused);
  void unschedule(const Node* target, const std::string& key);
  void unscheduleAll(const Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void pause(const Node* target);
  void resume(const Node* target);

  void update(double dt);

 private:
  struct Entry {
    const Node* target;
    std::string key;
    Callback fn;
    double interval;
    unsigned repeat;
    double delay;
    bool paused;
    bool removed = false;
    bool delayDone = false;
    bool fresh = true;  // scheduled during this update: waits for the next
    unsigned calls = 0;
    double elapsed = 0;
  };

  void fire(Entry& e, double dt);
  void retire(Entry& e);
  void dropRetired();

  std::vector<std::unique_ptr<Entry>> entries_;  // in the order they were scheduled
  // The live entries of each node, so a node's teardown does not walk everyone's.
  std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
  std::size_t retired_ = 0;  // marked removed, still in entries_
  bool updating_ = false;
};

}  // namespace stage
