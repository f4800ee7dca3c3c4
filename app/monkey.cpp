// What the monkey does each event, drawn from one seeded generator so a seed replays exactly.
#include "app/monkey.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "app/back_key.h"
#include "app/headless_loop.h"
#include "app/script_runner.h"
#include "app/trace_writer.h"
#include "game/scene_base/routes.h"
#include "host/desktop_host.h"
#include "protocol/message_names.h"
#include "stage/bridge/bridge.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/node/node_query.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu::app {

namespace {

constexpr stage::Vec2 kDesign{960, 640};
// The second finger: the first is the mouse's.
constexpr int kSecondTouch = Fingers::kMouse + 1;

// Mostly touches on what answers; now and then the host, the back key or a pause.
constexpr std::array<int, 8> kWeights = {
    40,  // TapNode
    6,   // TapAnywhere
    18,  // Drag
    5,   // SecondFinger
    3,   // Back
    8,   // HostReply
    12,  // Wait
    3,   // Navigate
};
// After this many events in one scene the monkey mostly looks for the way out, so a run
// walks through every scene instead of rubbing one forever.
constexpr long kStayEvents = 600;
constexpr int kLeavingNavigateWeight = 60;

// The buttons that lead to another scene besides the hub's, which the route table names.
constexpr std::string_view kWaysOut[] = {"playBtn", "next", "home", "photoCross"};

bool leadsOut(std::string_view name) {
  return std::find(std::begin(kWaysOut), std::end(kWaysOut), name) != std::end(kWaysOut) ||
         std::any_of(hubButtons().begin(), hubButtons().end(), [&](const HubButton& b) { return name == b.name; });
}

// Host replies: good ones, out of range ones, and ones no host should send.
struct Reply {
  const char* name;
  const char* bundleid;  // null: no parameter at all
};
constexpr std::array<Reply, 22> kReplies = {{
    {messages::returnFromBanner, "0"},
    {messages::returnFromBanner, "64"},
    {messages::returnFromBanner, "100"},
    {messages::returnFromBanner, "320"},
    {messages::returnFromBanner, "321"},
    {messages::returnFromBanner, "-1"},
    {messages::returnFromBanner, "99999999999999999999"},
    {messages::returnFromBanner, "sixty"},
    {messages::returnFromBanner, ""},
    {messages::returnFromBanner, nullptr},
    {messages::returnFromUnity, "0"},   // a video is ready
    {messages::returnFromUnity, "5"},   // none is
    {messages::returnFromUnity, "10"},  // watched
    {messages::returnFromUnity, "21"},
    {messages::returnFromUnity, "33"},
    {messages::returnFromUnity, "-10"},  // skipped
    {messages::returnFromUnity, "34"},
    {messages::returnFromUnity, "2147483648"},
    {messages::returnFromUnity, nullptr},
    {"returnFromNowhere", "1"},
    {"", "1"},
    {"interstitialClosed", "1"},
}};
// Envelopes that are not what the bridge expects at all.
constexpr std::array<const char*, 5> kBrokenEnvelopes = {
    "", "{", "[1,2,3]", "{\"name\": 7, \"params\": \"x\"}",
    "{\"name\": \"returnFromBanner\", \"params\": {\"bundleid\": 64}}"};

// Lines about the machine rather than the game: a full disk, a folder that cannot be made.
constexpr std::array<std::string_view, 2> kMachineFaults = {"engine: cannot create the writable folder",
                                                            "gallery: the photo was not saved"};

std::string namePath(const stage::Node* node) {
  std::string path;
  for (; node && node->parent(); node = node->parent())
    path.insert(0, path.empty() ? node->name() : node->name() + "/");
  return path;
}

void collect(const stage::Node& node, std::vector<const stage::Node*>& out) {
  if (!node.isVisible()) return;
  const stage::Size s = node.contentSize();
  const bool answers = dynamic_cast<const stage::Sprite*>(&node) || !node.name().empty();
  if (answers && s.width > 0 && s.height > 0 && node.parent()) out.push_back(&node);
  for (const auto& child : node.children()) collect(*child, out);
}

}  // namespace

bool isCrashClassError(const std::string& message) {
  for (std::string_view machine : kMachineFaults)
    if (message.find(machine) != std::string::npos) return false;
  return true;
}

Monkey::Monkey(TraceWriter& trace, std::uint32_t seed) : trace_(trace), random_(seed), seed_(seed) {
  // The game's own chances start from the seed too, so a seed replays the same game even
  // after other runs in the same process.
  std::srand(seed);
}

void Monkey::noteError(const std::string& message) {
  report_.errors.push_back(message);
  if (isCrashClassError(message)) report_.crashClass = true;
}

void Monkey::play(HeadlessLoop& loop, host::DesktopHost& host, long events) {
  loop_ = &loop;
  host_ = &host;
  // Every launch is a fresh engine, whose particles start from the seed again.
  stage::ParticleSystem::setRandomSeed(seed_);
  finger_.emplace(host);
  ++report_.launches;
  scene_.clear();
  while (report_.eventsSent < events) {
    // "Yes" in the exit dialog: the game is over; the caller starts it again.
    if (stage::director().hasEnded()) break;
    const std::string scene = runningSceneName();
    if (scene != scene_) {
      scene_ = scene;
      auto& seen = report_.scenesVisited;
      if (std::find(seen.begin(), seen.end(), scene) == seen.end()) seen.push_back(scene);
      eventsInScene_ = 0;
    }
    ++eventsInScene_;
    ++report_.eventsPerScene[scene];
    ++report_.eventsSent;
    send(pick());
  }
  finger_->cancelAll();
  if (!stage::director().hasEnded()) step();
  finger_.reset();
  loop_ = nullptr;
}

std::string Monkey::summary() const {
  std::string out = "monkey: " + std::to_string(report_.eventsSent) + " events sent in " +
                    std::to_string(report_.launches) + " launch(es) (a new one each time the player left)\n";
  out += "monkey: " + std::to_string(report_.scenesVisited.size()) + " scenes visited:";
  for (const std::string& scene : report_.scenesVisited)
    out += " " + (scene.empty() ? std::string("(unnamed)") : scene) + " (" +
           std::to_string(report_.eventsPerScene.at(scene)) + " events)";
  char wall[64];
  std::snprintf(wall, sizeof wall, "%.1f ms", report_.longestFrameMs);
  out += "\nmonkey: longest frame " + std::to_string(report_.longestFrameSteps) + " game step(s); slowest step " +
         wall + " of wall time (information only)\n";
  out += "monkey: " + std::to_string(report_.errors.size()) + " error lines" +
         (report_.crashClass ? ", crash-class among them\n" : "\n");
  for (const std::string& e : report_.errors) out += "monkey: error: " + e + "\n";
  return out;
}

Monkey::Action Monkey::pick() {
  std::array<int, kWeights.size()> weights = kWeights;
  if (eventsInScene_ > kStayEvents) weights[static_cast<int>(Action::Navigate)] = kLeavingNavigateWeight;
  std::discrete_distribution<int> which(weights.begin(), weights.end());
  return static_cast<Action>(which(random_));
}

void Monkey::send(Action action) {
  switch (action) {
    case Action::TapNode:
      return tapNode();
    case Action::TapAnywhere:
      return tapAnywhere();
    case Action::Drag:
      return drag();
    case Action::SecondFinger:
      return secondFinger();
    case Action::Back:
      return back();
    case Action::HostReply:
      return hostReply();
    case Action::Wait:
      return wait();
    case Action::Navigate:
      if (!navigate()) tapNode();
      return;
  }
}

std::vector<Monkey::Target> Monkey::targets() const {
  std::vector<Target> out;
  stage::Scene* scene = stage::director().runningScene();
  if (!scene) return out;
  std::vector<const stage::Node*> nodes;
  collect(*scene, nodes);
  for (const stage::Node* node : nodes) {
    const stage::Size s = node->contentSize();
    const std::array<stage::Vec2, 4> corners = {
        node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
        node->convertToWorldSpace({0, s.height}), node->convertToWorldSpace({s.width, s.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& p : corners) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Only what a finger can reach: some part of it on the screen.
    minX = std::max(minX, 0.0f), minY = std::max(minY, 0.0f);
    maxX = std::min(maxX, kDesign.x), maxY = std::min(maxY, kDesign.y);
    if (!(minX < maxX && minY < maxY)) continue;
    out.push_back({{(minX + maxX) / 2, (minY + maxY) / 2}, {(maxX - minX) / 2, (maxY - minY) / 2}, namePath(node)});
  }
  return out;
}

stage::Vec2 Monkey::pointIn(const Target& t) {
  std::uniform_real_distribution<float> u(-1, 1);
  return {t.centre.x + u(random_) * t.half.x, t.centre.y + u(random_) * t.half.y};
}

stage::Vec2 Monkey::anywhere() {
  std::uniform_real_distribution<float> x(0, kDesign.x), y(0, kDesign.y);
  return {x(random_), y(random_)};
}

void Monkey::step() {
  const double before = stage::director().elapsed();
  const auto start = std::chrono::steady_clock::now();
  loop_->stepFrame();
  // A capture's picture is written on a worker; waiting for it here puts its completion on
  // the next frame every time, so a seed replays exactly on any machine.
  stage::finishPendingCaptures();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const int steps = static_cast<int>(std::lround((stage::director().elapsed() - before) / HeadlessLoop::kFrame));
  report_.longestFrameSteps = std::max(report_.longestFrameSteps, steps);
  report_.longestFrameMs = std::max(report_.longestFrameMs, ms);
}

void Monkey::frames(int n) {
  for (int i = 0; i < n; ++i) step();
}

void Monkey::tapNode() {
  const std::vector<Target> all = targets();
  if (all.empty()) return tapAnywhere();
  const Target& t = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random_)];
  const stage::Vec2 design = pointIn(t);
  trace_.monkey("tap " + t.name, design.x, design.y);
  const stage::Vec2 at = Fingers::pixelOf(design);
  finger_->began(Fingers::kMouse, at);
  loop_->noticeScene();
  step();
  finger_->ended(Fingers::kMouse, at);
  loop_->noticeScene();
  step();
}

void Monkey::tapAnywhere() {
  const stage::Vec2 design = anywhere();
  trace_.monkey("tap", design.x, design.y);
  const stage::Vec2 at = Fingers::pixelOf(design);
  finger_->began(Fingers::kMouse, at);
  loop_->noticeScene();
  step();
  finger_->ended(Fingers::kMouse, at);
  loop_->noticeScene();
  step();
}

void Monkey::drag() {
  const std::vector<Target> all = targets();
  std::uniform_int_distribution<std::size_t> any(0, all.empty() ? 0 : all.size() - 1);
  const stage::Vec2 from = all.empty() ? anywhere() : pointIn(all[any(random_)]);
  const stage::Vec2 to = all.empty() || random_() % 3 == 0 ? anywhere() : pointIn(all[any(random_)]);
  const int moves = std::uniform_int_distribution<int>(1, 24)(random_);
  trace_.monkey("drag", from.x, from.y);
  finger_->began(Fingers::kMouse, Fingers::pixelOf(from));
  loop_->noticeScene();
  step();
  for (int i = 1; i <= moves; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(moves);
    finger_->moved(Fingers::kMouse, Fingers::pixelOf({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}));
    loop_->noticeScene();
    step();
  }
  finger_->ended(Fingers::kMouse, Fingers::pixelOf(to));
  loop_->noticeScene();
  step();
}

// A second hand on the screen while the first holds, as a child's two hands do: the first
// finger comes down and rubs, the second comes in, both move, and either lifts first (now and
// then the system takes the second away). The game must cope with every order.
void Monkey::secondFinger() {
  const std::vector<Target> all = targets();
  std::uniform_int_distribution<std::size_t> any(0, all.empty() ? 0 : all.size() - 1);
  const stage::Vec2 first = all.empty() ? anywhere() : pointIn(all[any(random_)]);
  const stage::Vec2 rubbed = all.empty() ? anywhere() : pointIn(all[any(random_)]);
  const stage::Vec2 second = all.empty() ? anywhere() : pointIn(all[any(random_)]);
  std::uniform_int_distribution<int> few(1, 6);
  trace_.monkey("second finger", second.x, second.y);
  const auto moveFirst = [&](int i) {
    const float wiggle = i % 2 ? 12.0f : -12.0f;
    finger_->moved(Fingers::kMouse, Fingers::pixelOf({rubbed.x + wiggle, rubbed.y}));
  };
  const auto stepAll = [&] {
    loop_->noticeScene();
    step();
  };
  finger_->began(Fingers::kMouse, Fingers::pixelOf(first));
  stepAll();
  const int before = few(random_);
  for (int i = 0; i < before; ++i) {
    moveFirst(i);
    stepAll();
  }
  finger_->began(kSecondTouch, Fingers::pixelOf(second));
  stepAll();
  const int together = few(random_) - 1;
  for (int i = 0; i < together; ++i) {
    moveFirst(before + i);
    finger_->moved(kSecondTouch, Fingers::pixelOf({second.x + 5.0f * static_cast<float>(i), second.y - 4.0f}));
    stepAll();
  }
  switch (random_() % 3) {
    case 0:  // the first lifts, the second stays a moment
      finger_->ended(Fingers::kMouse, Fingers::pixelOf(rubbed));
      stepAll();
      finger_->ended(kSecondTouch, Fingers::pixelOf(second));
      break;
    case 1:  // the second was a tap beside the rub
      finger_->ended(kSecondTouch, Fingers::pixelOf(second));
      stepAll();
      moveFirst(0);
      stepAll();
      finger_->ended(Fingers::kMouse, Fingers::pixelOf(rubbed));
      break;
    default:
      finger_->cancelled(kSecondTouch);
      finger_->ended(Fingers::kMouse, Fingers::pixelOf(rubbed));
      break;
  }
  stepAll();
}

void Monkey::back() {
  trace_.monkey("back");
  backKeyPressed(*host_);
  backKeyReleased(*host_);
  loop_->noticeScene();
  step();
}

void Monkey::hostReply() {
  if (random_() % 8 == 0) {
    trace_.monkey("broken reply");  // the good ones are traced as replies when they arrive
    stage::bridge().postReply(kBrokenEnvelopes[random_() % kBrokenEnvelopes.size()]);
  } else {
    const Reply& r = kReplies[random_() % kReplies.size()];
    stage::Bridge::Params params;
    if (r.bundleid) params[messages::bundleid] = r.bundleid;
    stage::bridge().postReply(stage::Bridge::encode(r.name, params));
  }
  step();
}

void Monkey::wait() { frames(std::uniform_int_distribution<int>(1, 45)(random_)); }

bool Monkey::navigate() {
  std::vector<Target> ways;
  for (const Target& t : targets()) {
    const std::string_view last = std::string_view(t.name).substr(t.name.rfind('/') + 1);
    if (leadsOut(last)) ways.push_back(t);
  }
  if (ways.empty()) return false;
  const Target& t = ways[std::uniform_int_distribution<std::size_t>(0, ways.size() - 1)(random_)];
  trace_.monkey("way out " + t.name, t.centre.x, t.centre.y);
  const stage::Vec2 at = Fingers::pixelOf(t.centre);
  finger_->began(Fingers::kMouse, at);
  loop_->noticeScene();
  step();
  finger_->ended(Fingers::kMouse, at);
  loop_->noticeScene();
  step();
  return true;
}

}  // namespace tutu::app
