// Boots the real game headless for a test: a temporary writable folder with a file-backed
// settings store, the baked assets, a recording audio backend and host bridge, and 1/30 s
// frames. Scenes are then played the way a child plays them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/bridge/bridge.h"
#include "tests/support/stage_driver.h"

namespace stage {
class Engine;
class Node;
class RecordingAudio;
class SdlRenderer;
}  // namespace stage

namespace tutu::testing {

struct HostMessage {
  double time;
  std::string name;
  stage::Bridge::Params params;
  bool operator==(const HostMessage& o) const { return name == o.name && params == o.params; }
};

class GameHarness {
 public:
  struct Options {
    bool launch = true;    // run the launch handler (policy scene first)
    int frameWidth = 960;  // frame pixels; the canvas is stretched onto them
    int frameHeight = 640;
    bool render = false;               // draw frames with the software renderer (captures need it)
    std::filesystem::path dataFolder;  // reuse a writable folder (a second launch); empty: fresh
    std::string language = "en";       // the player's language, as --lang gives it
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Starts drawing frames from now on (as `render` does from the start): a test that plays a
  // long way before it needs pixels or a capture stays fast.
  void startDrawing();

  void step(int frames = 1) { driver_->step(frames); }
  void advance(double seconds) { driver_->advance(seconds); }
  void tap(stage::Vec2 p) { driver_->tap(p); }
  // Taps the centre of the named node's bounding box, in design space.
  void tap(const std::string& path);
  void touchBegin(stage::Vec2 p) { driver_->touchBegin(p); }
  void touchMove(stage::Vec2 p) { driver_->touchMove(p); }
  void touchEnd(stage::Vec2 p) { driver_->touchEnd(p); }
  // A second hand: the finger with this touch id (the first finger's is 0).
  void touchBegin(int finger, stage::Vec2 p) { driver_->touchBegin(finger, p); }
  void touchMove(int finger, stage::Vec2 p) { driver_->touchMove(finger, p); }
  void touchEnd(int finger, stage::Vec2 p) { driver_->touchEnd(finger, p); }
  void touchCancel(int finger, stage::Vec2 p) { driver_->touchCancel(finger, p); }
  void drag(const std::vector<stage::Vec2>& points) { driver_->drag(points); }
  void back() { driver_->back(); }

  // The first node under the running scene whose name path ends with `path` (fails the
  // test when there is none).
  stage::Node* node(const std::string& path) const;
  stage::Node* findNode(const std::string& path) const;  // null when absent
  stage::Vec2 centreOf(const std::string& path) const;
  // The name of the running scene's layer ("Policy", "MainMenu", ...).
  std::string sceneName() const;

  // Messages the game sent to the host, in order; clearHostLog() starts afresh.
  const std::vector<HostMessage>& hostLog() const { return hostLog_; }
  std::vector<std::string> hostMessageNames() const;
  void clearHostLog() { hostLog_.clear(); }
  // A reply from the host, delivered between frames as the host would.
  void reply(const std::string& name, const stage::Bridge::Params& params);

  stage::RecordingAudio& audio() const;
  // Effect files played, in order.
  std::vector<std::string> sounds() const;

  const std::filesystem::path& dataFolder() const { return data_; }
  StageDriver& driver() { return *driver_; }
  // The software renderer frames are drawn with (null before drawing starts).
  stage::SdlRenderer* renderer() const { return renderer_.get(); }

 private:
  Options options_;
  std::filesystem::path data_;
  bool ownsData_ = false;
  std::unique_ptr<StageDriver> driver_;
  std::unique_ptr<stage::Engine> engine_;
  std::unique_ptr<stage::SdlRenderer> renderer_;
  std::vector<HostMessage> hostLog_;
};

}  // namespace tutu::testing
