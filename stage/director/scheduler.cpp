// Keyed timers. Like the action manager, removal during an update only marks entries, so
// a callback may unschedule its own key.
#include "stage/director/scheduler.h"

#include <algorithm>

#include "stage/action/action.h"

namespace stage {

namespace {
constexpr unsigned kForever = 0xFFFFFFFFu;
}

void Scheduler::schedule(const Node* target, const std::string& key, Callback fn, float interval,
                         unsigned repeat, float delay, bool paused) {
  unschedule(target, key);
  auto e = std::make_unique<Entry>(Entry{target, key, std::move(fn), interval, repeat, delay, paused});
  e->fresh = updating_;
  entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  for (auto& e : entries_)
    if (!e->removed && e->target == target && e->key == key) e->removed = true;
  if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void Scheduler::unscheduleAll(const Node* target) {
  for (auto& e : entries_)
    if (e->target == target) e->removed = true;
  if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->removed && e->target == target && e->key == key;
  });
}

void Scheduler::pause(const Node* target) {
  for (auto& e : entries_)
    if (e->target == target) e->paused = true;
}

void Scheduler::resume(const Node* target) {
  for (auto& e : entries_)
    if (e->target == target) e->paused = false;
}

void Scheduler::fire(Entry& e, double dt) {
  ++e.calls;
  if (e.repeat != kForever && e.calls > e.repeat) e.removed = true;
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
  for (auto& e : entries_) e->fresh = false;
}

}  // namespace stage
