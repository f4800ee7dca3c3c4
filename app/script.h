// The automation script: one command a line, parsed and checked before anything runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/bridge/bridge.h"

namespace tutu::app {

// Where a touch goes: a point in design space, or the centre of a named node.
struct Target {
  bool isNode = false;
  stage::Vec2 point;
  std::string path;  // a name path suffix; empty means the running scene's layer
};

enum class ValueType { Bool, Int, String };

struct Command {
  enum class Kind { Wait, Tap, Down, Move, Up, Wiggle, Back, Shot, Print, Host, Set, ExpectScene };
  Kind kind = Kind::Wait;
  int line = 0;
  double seconds = 0;                  // wait
  Target target;                       // tap, down, move, wiggle, print
  int finger = 0;                      // tap, down, move, up, wiggle: the touch id, 0 for finger 1
  int count = 0;                       // wiggle
  std::string name;                    // shot file, host message, settings key, scene name
  stage::Bridge::Params params;        // host
  ValueType type = ValueType::String;  // set
  bool boolValue = false;
  int intValue = 0;
  std::string text;  // set string
  // shot: what the picture holds; unset: the run's default (the overlays in a family-host run).
  enum class Picture { Default, GameOnly, WithOverlays } picture = Picture::Default;
};

// A line holds a command, nothing (blank or comment), or an error.
struct LineResult {
  std::optional<Command> command;
  std::string error;
};

struct ScriptError {
  int line = 0;
  std::string message;  // "line N: ..."
};

struct Script {
  std::vector<Command> commands;
  std::optional<ScriptError> error;  // the first bad line; then `commands` is empty
};

// The longest wait one command may ask for, and the most moves a wiggle may make, so a
// typo cannot keep a run busy for days.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr int kMaxWiggles = 10000;
// Touches by fingers 2 to kMostFingers are the same commands with the finger's number on
// the end: "down2 @foam", "tap3 480 320", "up2".
inline constexpr int kMostFingers = 5;

LineResult parseScriptLine(std::string_view line, int lineNumber);
Script parseScript(std::string_view text);

}  // namespace tutu::app
