// Keyed timers. Like the action manager, removal during an update only marks entries, so
// a callback may unschedule its own key.
#include "stage/director/scheduler.h"

#include <algorithm>

#include "stage/action/action.h"

namespace stage {

namespace {
constexpr unsigned kForever = 0xFFFFFFFFu;
}

void Scheduler::schedule(const Node* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                         float delay, bool paused) {
  unschedule(target, key);
  auto e = std::make_unique<Entry>(Entry{target, key, std::move(fn), interval, repeat, delay, paused});
  e->fresh = updating_;
  byTarget_[target].push_back(e.get());
  entries_.push_back(std::move(e));
}

void Scheduler::retire(Entry& e) {
  if (e.removed) return;
  e.removed = true;
  ++retired_;
  auto it = byTarget_.find(e.target);
  if (it == byTarget_.end()) return;
  std::erase(it->second, &e);
  if (it->second.empty()) byTarget_.erase(it);
}

// Removed entries leave the list in one sweep once they are as many as the live ones, so
// removing one costs nothing like a walk over all of them.
void Scheduler::dropRetired() {
  if (updating_ || retired_ == 0 || retired_ * 2 < entries_.size()) return;
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
  retired_ = 0;
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Entry* e : it->second) {
    if (e->key != key) continue;
    retire(*e);  // may erase the list: stop walking it
    break;
  }
  dropRetired();
}

void Scheduler::unscheduleAll(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  const std::vector<Entry*> entries = std::move(it->second);
  byTarget_.erase(it);
  for (Entry* e : entries) {
    e->removed = true;
    ++retired_;
  }
  dropRetired();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  auto it = byTarget_.find(target);
  return it != byTarget_.end() &&
         std::any_of(it->second.begin(), it->second.end(), [&](const Entry* e) { return e->key == key; });
}

void Scheduler::pause(const Node* target) {
  if (auto it = byTarget_.find(target); it != byTarget_.end())
    for (Entry* e : it->second) e->paused = true;
}

void Scheduler::resume(const Node* target) {
  if (auto it = byTarget_.find(target); it != byTarget_.end())
    for (Entry* e : it->second) e->paused = false;
}

void Scheduler::fire(Entry& e, double dt) {
  ++e.calls;
  if (e.repeat != kForever && e.calls > e.repeat) retire(e);
  e.fn(static_cast<float>(dt));  // may unschedule or reschedule anything, itself included
}

void Scheduler::update(double dt) {
  updating_ = true;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.removed || e.paused || e.fresh) continue;
    e.elapsed += dt;
    if (!e.delayDone) {
      if (e.elapsed < e.delay - kTimeEpsilon) continue;
      e.delayDone = true;
      const double waited = e.elapsed;
      e.elapsed = std::max(0.0, e.elapsed - e.delay);
      if (e.delay > 0) {
        fire(e, waited);
        continue;
      }
    }
    if (e.interval <= 0) {
      fire(e, dt);
    } else if (e.elapsed >= e.interval - kTimeEpsilon) {
      const double waited = e.elapsed;
      e.elapsed = std::max(0.0, e.elapsed - e.interval);
      fire(e, waited);
    }
  }
  updating_ = false;
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
  retired_ = 0;
  for (auto& e : entries_) e->fresh = false;
}

}  // namespace stage
