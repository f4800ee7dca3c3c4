// The files of the scenes that may come next, read before one of them is built: each name
// found in the assets and each layout parsed, with the layouts it includes and the pictures
// it names, a few a frame while no scene change is under way. The scene built at a tap then
// finds them in the caches instead of on the disk, and the tap's frame stays short.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace stage {

class ReadAhead {
 public:
  // Reads `names` (layouts, pictures, sounds, particle files) from the next frames on,
  // instead of whatever was still waiting.
  void start(const std::vector<std::string_view>& names);
  // Reads the next few names, at most one layout not parsed yet; false when none is left.
  bool step();
  bool done() const { return waiting_.empty(); }
  void clear();

 private:
  void add(std::string_view name);
  // Queues the layouts and pictures a parsed layout names.
  void addNamesIn(const std::string& layoutPath);

  std::deque<std::string> waiting_;
  std::unordered_set<std::string> queued_;  // since the last start: a shared rig is read once
};

// The engine's read-ahead, stepped by the director.
ReadAhead& readAhead();

}  // namespace stage
