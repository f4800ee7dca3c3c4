// Each script command as the player or the host side would do it.
#include "app/script_runner.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/back_key.h"
#include "app/headless_loop.h"
#include "app/trace_writer.h"
#include "host/desktop_host.h"
#include "stage/bridge/bridge.h"
#include "stage/capture/png_file.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/node/node_query.h"
#include "stage/node/sprite.h"
#include "stage/render/renderer.h"
#include "stage/store/settings_store.h"

namespace tutu::app {

namespace {

// A point target has no box of its own: wiggles rub this far around it.
constexpr float kPointRubRadius = 20;
// A rub goes left and right across half the box, and a little up and down.
constexpr float kRubAcross = 0.5f;
// Both factors multiply the box's half sizes. A node 200 by 100 has halves 100 and 50, so it is
// rubbed 50 points to each side of its centre and 10 up and down; a point target gets 10 and 4.
constexpr float kRubUpDown = 0.2f;
// A drawn frame comes after one step; a few more are allowed before giving up.
constexpr int kShotFrames = 4;

// Climbs to the root and puts each name in front, leaving out the root's own: "foam" under "bath"
// under the scene gives "bath/foam", and the scene itself gives an empty path. A node with an
// empty name at the bottom adds nothing, so it reports its parent's path.
std::string namePath(const stage::Node* node) {
  std::string path;
  for (; node && node->parent(); node = node->parent())
    path.insert(0, path.empty() ? node->name() : node->name() + "/");
  return path;
}

}  // namespace

// Empty both when no scene runs and when the running scene has no child.
std::string runningSceneName() {
  const stage::Scene* scene = stage::director().runningScene();
  if (!scene || scene->children().empty()) return "";
  return scene->children().front()->name();
}

// The loop, trace and host are kept as references, so they must outlive the runner.
ScriptRunner::ScriptRunner(HeadlessLoop& loop, TraceWriter& trace, host::DesktopHost& host, std::string shotsFolder)
    : loop_(loop), trace_(trace), host_(host), shotsFolder_(std::move(shotsFolder)), finger_(host) {
  if (shotsFolder_.empty()) shotsFolder_ = ".";
}

int ScriptRunner::run(const Command& c) {
  using Kind = Command::Kind;
  switch (c.kind) {
    case Kind::Wait:
      loop_.advance(c.seconds);
      return kExitOk;
    case Kind::Tap:
      return tap(c);
    case Kind::Down:
      return down(c);
    case Kind::Move:
      return move(c);
    case Kind::Up:
      return up(c);
    case Kind::Wiggle:
      return wiggle(c);
    case Kind::Back:
      return back();
    case Kind::Shot:
      return shot(c);
    case Kind::Print:
      return print(c);
    case Kind::Host:
      return host(c);
    case Kind::Set:
      return set(c);
    case Kind::ExpectScene:
      return expectScene(c);
  }
  // Reached only by a kind with no case above, since every case returns. A new Kind needs its own
  // case.
  return fail(c, "unknown command");
}

// Hands the status back so a caller can log and leave in one return. Without a status it is 2, a
// script error; shots pass 1 and a wrong scene passes 3.
int ScriptRunner::fail(const Command& c, const std::string& message, int status) {
  trace_.error("line " + std::to_string(c.line) + ": " + message);
  return status;
}

// The tree keeps ownership of the node. Callers use the pointer before stepping a frame, because a
// frame may change the tree.
stage::Node* ScriptRunner::findNode(const std::string& path) const {
  stage::Scene* scene = stage::director().runningScene();
  if (!scene) return nullptr;
  if (path.empty()) return scene->children().empty() ? nullptr : scene->children().front().get();
  return stage::findNodeByPathSuffix(scene, path);
}

// Fills the box only when it returns true. It logs nothing on false; the caller does that through
// missing().
bool ScriptRunner::locate(const Command& c, Box& box) {
  if (!c.target.isNode) {
    box = {c.target.point, {kPointRubRadius, kPointRubRadius}};
    return true;
  }
  const stage::Node* node = findNode(c.target.path);
  if (!node) return false;
  const stage::Size s = node->contentSize();
  // All four corners are needed because a turned node's extremes can lie at any of them. A node
  // 100 by 40 turned a quarter gets half sizes 20 and 50.
  const std::array<stage::Vec2, 4> corners = {
      node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
      node->convertToWorldSpace({0, s.height}), node->convertToWorldSpace({s.width, s.height})};
  // Starts from a real corner, not zero, or a node far from the origin would get a box stretched
  // to reach it.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  box = {node->convertToWorldSpace({s.width / 2, s.height / 2}), {(maxX - minX) / 2, (maxY - minY) / 2}};
  return true;
}

int ScriptRunner::missing(const Command& c) {
  return fail(c, "no node '" + c.target.path + "' in scene '" + runningSceneName() + "'");
}

namespace {
// "down" for finger 1, "down2" for finger 2, ...
std::string word(const char* command, int finger) {
  return finger == 0 ? command : command + std::to_string(finger + 1);
}
}  // namespace

// The finger is down for one whole frame, so the game can react to the press before the release.
// The box is found once: the release lands on the same pixel even if the node moves in between.
// The finger is up again on return, so fingerAt_ is left alone.
int ScriptRunner::tap(const Command& c) {
  if (finger_.isDown(c.finger))
    return fail(c, word("tap", c.finger) + " while its finger is down (add '" + word("up", c.finger) + "')");
  Box box;
  if (!locate(c, box)) return missing(c);
  finger_.began(c.finger, Fingers::pixelOf(box.centre));
  // Comes after the input and before the frame, the same order as in the other touch commands and
  // back().
  loop_.noticeScene();
  loop_.stepFrame();
  finger_.ended(c.finger, Fingers::pixelOf(box.centre));
  loop_.noticeScene();
  loop_.stepFrame();
  return kExitOk;
}

// Leaves the finger held on return; move, wiggle and up then act on it by its touch id.
int ScriptRunner::down(const Command& c) {
  if (finger_.isDown(c.finger))
    return fail(c, word("down", c.finger) + " while its finger is down (add '" + word("up", c.finger) + "')");
  Box box;
  if (!locate(c, box)) return missing(c);
  // Remembered because up() has no target of its own. The touch id is the index, so it must lie
  // from 0 to Fingers::kCount - 1.
  fingerAt_[static_cast<std::size_t>(c.finger)] = box.centre;
  finger_.began(c.finger, Fingers::pixelOf(box.centre));
  loop_.noticeScene();
  loop_.stepFrame();
  return kExitOk;
}

// Goes to the target in a single jump. A node is looked up now, so one that has moved since the
// press is met where it currently is.
int ScriptRunner::move(const Command& c) {
  if (!finger_.isDown(c.finger))
    return fail(c, word("move", c.finger) + " without its finger down (add '" + word("down", c.finger) + "')");
  Box box;
  if (!locate(c, box)) return missing(c);
  fingerAt_[static_cast<std::size_t>(c.finger)] = box.centre;
  finger_.moved(c.finger, Fingers::pixelOf(box.centre));
  loop_.noticeScene();
  loop_.stepFrame();
  return kExitOk;
}

int ScriptRunner::up(const Command& c) {
  if (!finger_.isDown(c.finger)) return fail(c, word("up", c.finger) + " without its finger down");
  // Lifts where the finger last was: down at 480,320 and then move to 500,300 lifts at 500,300.
  // After a wiggle that is the last rub, not the target's centre.
  finger_.ended(c.finger, Fingers::pixelOf(fingerAt_[static_cast<std::size_t>(c.finger)]));
  loop_.noticeScene();
  loop_.stepFrame();
  return kExitOk;
}

// The box is found once, before the loop, so the rubs stay around the node's starting place even
// if it moves. Each rub takes one frame; a count of 0 does nothing.
int ScriptRunner::wiggle(const Command& c) {
  if (!finger_.isDown(c.finger))
    return fail(c, word("wiggle", c.finger) + " without its finger down (add '" + word("down", c.finger) + "')");
  Box box;
  if (!locate(c, box)) return missing(c);
  const float dx = box.half.x * kRubAcross;
  const float dy = box.half.y * kRubUpDown;
  for (int i = 0; i < c.count; ++i) {
    // Sideways flips on every rub and up-down on every second one, so four rubs visit the four
    // corners. Around the point 480,320 they are 470,316, then 490,316, 470,324 and 490,324.
    const float sideways = i % 2 == 0 ? -dx : dx;
    const float upDown = (i / 2) % 2 == 0 ? -dy : dy;
    const stage::Vec2 at{box.centre.x + sideways, box.centre.y + upDown};
    fingerAt_[static_cast<std::size_t>(c.finger)] = at;
    finger_.moved(c.finger, Fingers::pixelOf(at));
    loop_.noticeScene();
    loop_.stepFrame();
  }
  return kExitOk;
}

// Press and release both happen before the one frame, unlike tap(), which steps a frame between
// them.
int ScriptRunner::back() {
  backKeyPressed(host_);
  backKeyReleased(host_);
  loop_.noticeScene();
  loop_.stepFrame();
  return kExitOk;
}

int ScriptRunner::shot(const Command& c) {
  std::error_code ec;
  // The error_code form keeps a failure from throwing. Its code is not read; the state below
  // decides the result.
  std::filesystem::create_directories(shotsFolder_, ec);
  const std::string path = (std::filesystem::path(shotsFolder_) / (c.name + ".png")).string();
  if (!stage::director().renderer()) return fail(c, "no renderer to take a shot with", kExitFailure);
  // Written on the main thread: the file is there before the next command runs.
  enum class State { Waiting, Written, Failed };
  // Shared with the callback, which may still be queued when this method gives up and returns; a
  // late call then writes to memory that is still alive.
  auto state = std::make_shared<State>(State::Waiting);
  // Starts with the reason for a timeout, the one case where the callback never runs to set
  // another.
  auto why = std::make_shared<std::string>("no frame was drawn");
  auto write = [state, why, path](stage::Renderer& r) {
    stage::Image image;
    if (!r.readPixels(image))
      *why = "the frame's pixels could not be read";
    else if (stage::writePng(image, path, why.get()))
      *state = State::Written;
    // Leaves no run of the callback in Waiting, so the loop below stops after the frame that ran
    // it.
    if (*state != State::Written) *state = State::Failed;
  };
  // What the child sees (the game and the host's banner, cards, gate and toasts over it), or
  // the game's picture alone, as its own camera takes it.
  const bool overlays =
      c.picture == Command::Picture::Default ? host_.family() : c.picture == Command::Picture::WithOverlays;
  if (overlays)
    stage::director().onNextFrameShown(write);
  else
    stage::director().onNextFrameDrawn(write);
  // Taking a shot moves the game on by the frames stepped here, at most four.
  for (int i = 0; i < kShotFrames && *state == State::Waiting; ++i) loop_.stepFrame();
  if (*state != State::Written) return fail(c, "could not write " + path + " (" + *why + ")", kExitFailure);
  return kExitOk;
}

// Steps no frame, so it reports the nodes as the last command left them.
int ScriptRunner::print(const Command& c) {
  const stage::Node* node = findNode(c.target.path);
  if (!node) return missing(c);
  // "@" alone is the running scene: its whole tree, a line a node, parents first, so a
  // script's author finds every target's path in one run.
  if (c.target.path.empty()) {
    // A lambda cannot name itself, so it is passed in as `self`. The written return type is needed
    // because the body calls itself before one could be deduced.
    const auto walk = [this](const auto& self, const stage::Node& n) -> void {
      printNode(n);
      for (const auto& child : n.children()) self(self, *child);
    };
    walk(walk, *node);
    return kExitOk;
  }
  printNode(*node);
  return kExitOk;
}

void ScriptRunner::printNode(const stage::Node& node) {
  NodeState s;
  s.path = namePath(&node);
  s.visible = node.isVisible();
  s.opacity = node.opacity();
  s.x = node.position().x;
  s.y = node.position().y;
  s.scaleX = node.scaleX();
  s.scaleY = node.scaleY();
  // Borrowed from the sprite, which is enough because the trace line is written before this method
  // returns. Other nodes leave it null.
  if (const auto* sprite = dynamic_cast<const stage::Sprite*>(&node)) s.picture = &sprite->picture();
  trace_.node(s);
}

// Steps no frame, so a print or expect-scene right after it still sees the game without the reply;
// a wait in between lets it arrive.
int ScriptRunner::host(const Command& c) {
  // As the host would: queued now, handed to the game between frames.
  stage::bridge().postReply(stage::Bridge::encode(c.name, c.params));
  return kExitOk;
}

// The type picks which one of the three value fields is read; the others are ignored.
int ScriptRunner::set(const Command& c) {
  switch (c.type) {
    case ValueType::Bool:
      stage::settings().setBool(c.name, c.boolValue);
      break;
    case ValueType::Int:
      stage::settings().setInt(c.name, c.intValue);
      break;
    case ValueType::String:
      stage::settings().setString(c.name, c.text);
      break;
  }
  return kExitOk;
}

// Compares once and exactly, without waiting, so a script must allow time for a scene change
// first.
int ScriptRunner::expectScene(const Command& c) {
  const std::string running = runningSceneName();
  if (running == c.name) return kExitOk;
  return fail(c, "expected scene '" + c.name + "', the running scene is '" + running + "'", kExitWrongScene);
}

}  // namespace tutu::app
