// What a scene needs from its layouts: the nodes it looks up by name (every missing one is
// reported at once, so a broken layout shows all its gaps in one line) and the timelines it
// runs on them. A scene never keeps a raw timeline pointer: the action manager owns the
// timeline, and a stopAllActions() on its node would leave such a pointer dangling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage {
class Node;
class Timeline;
}  // namespace stage

namespace tutu {

// A layout file's timeline on one node, found again on every use: after its node's actions
// were stopped, the next use attaches a fresh one (the file is read only once per run).
class TimelineRef {
 public:
  TimelineRef() = default;
  TimelineRef(stage::Node* node, std::string file) : node_(node), file_(std::move(file)) {}

  void play(const std::string& animation, bool loop) const;
  void gotoFrameAndPause(int frame) const;
  bool isPlaying() const;
  int currentFrame() const;
  // The timeline running on the node now (attached first when it is not); null only when the
  // file has no timeline or the ref is empty.
  stage::Timeline* get() const;
  stage::Node* node() const { return node_; }

 private:
  stage::Node* node_ = nullptr;
  std::string file_;
};

class LayoutRig {
 public:
  // `owner` names the scene in the report ("spa", "hub").
  explicit LayoutRig(std::string owner) : owner_(std::move(owner)) {}

  // The child of that name, or the first descendant of that name, or the node at that name
  // path ("a/b/c"); noted when there is none.
  stage::Node* need(stage::Node* parent, std::string_view name);
  // The same, of a given node type: a node of another type counts as missing.
  template <class T>
  T* need(stage::Node* parent, std::string_view name) {
    auto* found = dynamic_cast<T*>(need(parent, name));
    if (!found && parent) noteMissing(name);
    return found;
  }

  // The file's timeline for the node, attached when the scene enters (attachTimelines);
  // a file without a timeline is noted like a missing node.
  TimelineRef timeline(stage::Node* node, const std::string& file);
  void attachTimelines() const;

  // True when every name and timeline was found; otherwise reports them all in one line.
  bool complete() const;

 private:
  void noteMissing(std::string_view what);

  std::string owner_;
  std::vector<std::string> missing_;
  std::vector<TimelineRef> timelines_;
};

}  // namespace tutu
