// The error channel.
#include "stage/base/diagnostics.h"

#include <cstdio>

namespace stage {

namespace {
// Reports go to standard error, then to the one stored listener, which is built on first use and
// so is ready for static initialisers.
ErrorListener& listener() {
  static ErrorListener instance;
  return instance;
}
}  // namespace

void reportError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  if (listener()) listener()(message);
}

void setErrorListener(ErrorListener l) { listener() = std::move(l); }

}  // namespace stage
