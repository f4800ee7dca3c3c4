// Node tree, transforms and life cycle.
#include "stage/node/node.h"

#include <algorithm>

#include "stage/action/action.h"
#include "stage/director/director.h"
#include "stage/engine/engine_context.h"

namespace stage {

namespace {
// Keeps the node tree, works out transforms on demand and forwards actions, schedules and
// listeners to the director's managers with the node as key. A child enters when its parent is
// running; removal exits it, cleans it up and hands it to the director. Child order and transforms
// are cached: changes mark them stale and a later reader recomputes them. Two counters in the
// engine context are shared by the nodes, one numbering arrivals, the other telling when kept name
// lookups are out of date.
std::uint64_t nextArrival() { return ++engineContext().nodeArrivals; }
void noteTreeEdit() { ++engineContext().treeEdits; }
}  // namespace

std::uint64_t Node::treeVersion() { return engineContext().treeEdits; }

Node::Node() = default;

Node::~Node() {
  noteTreeEdit();
  // Children go first so that each unregisters itself while this node still exists.
  children_.clear();
  // The managers are given this node's address as key, so its entries must go before the address
  // stops being valid.
  Director& d = director();
  d.actionManager().removeAll(this);
  d.scheduler().unscheduleAll(this);
  d.eventDispatcher().removeListenersFor(this);
}

// ---- tree ----

Node* Node::addChild(std::unique_ptr<Node> child, int localZ) {
  if (!child) return nullptr;
  if (child->parent_) {
    // Already owned by its parent: this second owner must let go without freeing it.
    (void)child.release();
    return nullptr;
  }
  Node* raw = child.get();
  raw->parent_ = this;
  raw->localZ_ = localZ;
  raw->arrival_ = nextArrival();
  children_.push_back(std::move(child));
  childrenSorted_ = false;
  noteTreeEdit();
  // Entering comes last, once parent, z and arrival are set, because an onEnter override may look
  // at the tree. Under a parent that is not running, the child waits for the parent's own onEnter.
  if (running_) {
    raw->onEnter();
    raw->onEnterTransitionDidFinish();
  }
  return raw;
}

std::unique_ptr<Node> Node::detach(Node* child) {
  // Compared by address only, so null or a node that is not a direct child gives null without
  // being dereferenced.
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  noteTreeEdit();
  owned->parent_ = nullptr;
  return owned;
}

std::unique_ptr<Node> Node::releaseChild(Node* child) {
  // Detached before onExit, so parent() is already null in this node's exit callback. onExit
  // pauses actions and schedules rather than dropping them, so a moved subtree can carry on once
  // it enters again.
  std::unique_ptr<Node> owned = detach(child);
  if (owned && owned->running_) owned->onExit();
  return owned;
}

void Node::removeChild(Node* child) {
  std::unique_ptr<Node> owned = releaseChild(child);
  if (!owned) return;
  owned->cleanup();
  director().retire(std::move(owned));
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

// Taken from the back, so an erase shifts no other child, and re-read on each pass, so children
// added by an exit callback go too.
void Node::removeAllChildren() {
  while (!children_.empty()) removeChild(children_.back().get());
}

void Node::sortChildren() const {
  if (childrenSorted_) return;
  // Children added with z 0, -1, 0 end up as second, first, third.
  const auto before = [](const auto& a, const auto& b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->arrival_ < b->arrival_;
  };
  if (!std::is_sorted(children_.begin(), children_.end(), before)) {
    std::stable_sort(children_.begin(), children_.end(), before);
    noteTreeEdit();  // the first child of a name may now be another one
  }
  childrenSorted_ = true;
}

const std::vector<std::unique_ptr<Node>>& Node::children() const {
  sortChildren();
  return children_;
}

void Node::setName(std::string name) {
  name_ = std::move(name);
  noteTreeEdit();
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::findByPath(std::string_view path) const {
  const Node* at = this;
  while (at && !path.empty()) {
    // "a/b" looks up "a", keeps "b", then finds no slash and takes the rest as the last name. An
    // empty path gives this node, and a missing segment ends the loop with null.
    const auto slash = path.find('/');
    at = at->getChildByName(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

Node* Node::findDescendant(std::string_view name) const {
  for (const auto& c : children()) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->findDescendant(name)) return found;
  }
  return nullptr;
}

Node* Node::root() {
  Node* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

// ---- properties ----

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(Vec2 p) {
  position_ = p;
  markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  markTransformDirty();
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}

void Node::setContentSize(Size s) {
  size_ = s;
  markTransformDirty();
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  // A node moved to another z goes last among its new equals, as if it had just been added.
  arrival_ = nextArrival();
  // Only marks the order stale; the sort, and the tree edit it may count, wait for the next
  // sortChildren.
  if (parent_) parent_->childrenSorted_ = false;
}

// ---- geometry ----

Affine Node::nodeToParentTransform() const {
  if (!transformDirty_) return toParent_;
  // An anchor of (0.5, 0.5) on a 100 by 40 node puts the pivot at (50, 20). With the anchor
  // ignored, the pivot is added to the position to cancel the shift back below, so the unscaled,
  // unrotated corner lands on the position.
  const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
  const Vec2 at = ignoreAnchor_ ? position_ + pivot : position_;
  Affine t = Affine::translation(at.x, at.y);
  if (rotation_ != 0) t = t * Affine::rotation(rotation_);
  // The rightmost step applies first: pivot to the origin, scale, rotate, then move into place. At
  // position (10, 10) and scale 2, with that pivot and no rotation, the local corner (0, 0) goes
  // to (-50, -20), (-100, -40) and then (-90, -30).
  t = t * Affine::scaling(scaleX_, scaleY_) * Affine::translation(-pivot.x, -pivot.y);
  toParent_ = t;
  transformDirty_ = false;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor multiplies from the left, since its transform applies after those below it.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const { return nodeToParentTransform().apply(Rect{{0, 0}, size_}); }

// ---- life cycle ----

void Node::onEnter() {
  // Set first, because runAction, schedule and addChild consult it for anything started during
  // entry.
  running_ = true;
  Director& d = director();
  d.actionManager().resume(this);
  d.scheduler().resume(this);
  d.eventDispatcher().resume(this);
  sortChildren();
  // Index loop: an onEnter may add siblings.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExit() {
  running_ = false;
  Director& d = director();
  d.actionManager().pause(this);
  d.scheduler().pause(this);
  d.eventDispatcher().pause(this);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

// Stops the whole subtree's work at removal; the destructors do the same, but only run once the
// director lets the retired node go.
void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  director().eventDispatcher().removeListenersFor(this);
  for (auto& c : children_) c->cleanup();
}

// ---- actions ----

Action* Node::runAction(std::unique_ptr<Action> action) {
  // Added paused while the node is not running; onEnter resumes it.
  return director().actionManager().add(std::move(action), this, !running_);
}

void Node::stopAllActions() { director().actionManager().removeAll(this); }
void Node::stopAllActionsInTree() {
  stopAllActions();
  for (auto& c : children_) c->stopAllActionsInTree();
}
void Node::stopAction(Action* action) { director().actionManager().remove(action); }
void Node::stopActionByTag(int tag) { director().actionManager().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return director().actionManager().getByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const { return director().actionManager().count(this); }

// ---- schedules ----

void Node::schedule(ScheduleFn fn, const std::string& key, float interval, unsigned repeat, float delay) {
  director().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(ScheduleFn fn, float delay, const std::string& key) {
  schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { director().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return director().scheduler().isScheduled(this, key); }

void Node::scheduleUpdate() {
  // An ordinary schedule under a reserved key, so asking twice replaces the first instead of
  // doubling the calls, and unscheduleAll ends it too.
  schedule([this](float dt) { update(dt); }, "__update");
}

void Node::unscheduleUpdate() { unschedule("__update"); }
void Node::unscheduleAll() { director().scheduler().unscheduleAll(this); }

// ---- scene and layer ----

Scene::Scene() {
  // The design size is read once, at construction. The centred anchor makes scale and rotation
  // turn about the middle, while the position still names the corner.
  setContentSize(director().view().designSize());
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorForPosition(true);
}

Layer::Layer() {
  setContentSize(director().view().designSize());
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorForPosition(true);
}

}  // namespace stage
