// Any text as an automation script. It is refused at its first bad line with "line N: ...",
// and then nothing runs; or every command it holds is within what a run may ask for: waits
// and wiggles bounded, touches on finite points near the screen, shots named as plain files.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script.h"
#include "stage/base/utf8.h"

namespace {

bool plainFileName(const std::string& name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos;
}

bool textIsUtf8(const tutu::app::Command& c) {
  if (!stage::isUtf8(c.name) || !stage::isUtf8(c.text) || !stage::isUtf8(c.target.path)) return false;
  for (const auto& [key, value] : c.params)
    if (!stage::isUtf8(key) || !stage::isUtf8(value)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Kind = tutu::app::Command::Kind;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tutu::app::Script script = tutu::app::parseScript(text);
  if (script.error) {
    if (!script.commands.empty()) std::abort();  // a refused script must run nothing
    const std::string prefix = "line " + std::to_string(script.error->line) + ": ";
    if (script.error->line < 1 || script.error->message.compare(0, prefix.size(), prefix) != 0) std::abort();
    return 0;
  }
  int lastLine = 0;
  for (const tutu::app::Command& c : script.commands) {
    if (c.line <= lastLine) std::abort();
    lastLine = c.line;
    if (!textIsUtf8(c)) std::abort();
    if (!std::isfinite(c.target.point.x) || !std::isfinite(c.target.point.y)) std::abort();
    if (c.kind == Kind::Wait && !(c.seconds >= 0 && c.seconds <= tutu::app::kMaxWaitSeconds)) std::abort();
    if (c.kind == Kind::Wiggle && (c.count < 1 || c.count > tutu::app::kMaxWiggles)) std::abort();
    if (c.kind == Kind::Shot && !plainFileName(c.name)) std::abort();
  }
  return 0;
}
