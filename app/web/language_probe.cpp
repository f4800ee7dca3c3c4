// What the browser test asks the page about the language it plays in: the files its sounds
// came from (a voice's folder names its language) and what a text node says.
#include <emscripten.h>

#include <string>

#include "app/web/heard_audio.h"
#include "stage/director/director.h"
#include "stage/node/label.h"
#include "stage/node/node_query.h"

namespace {

std::string& answer() {
  static std::string text;
  return text;
}

const char* reply(std::string text) {
  answer() = std::move(text);
  return answer().c_str();
}

}  // namespace

extern "C" {

// The files sounds played from since the last call, one a line.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_heard() {
  std::string text;
  for (const std::string& file : tutu::app::web::takeHeardFiles()) text += file + "\n";
  return reply(std::move(text));
}

// What the named text node of the running scene says; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* tutu_probe_text(const char* path) {
  stage::Scene* scene = stage::director().runningScene();
  auto* label = dynamic_cast<stage::Label*>(scene ? stage::findNodeByPathSuffix(scene, path) : nullptr);
  return reply(label ? label->text() : "");
}
}
