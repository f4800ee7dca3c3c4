// Back key routing between the host's overlays and the game.
#include "app/back_key.h"

#include "host/desktop_host.h"
#include "stage/director/director.h"

namespace tutu::app {

void backKeyPressed(host::DesktopHost& host) {
  if (!host.backKey(true)) stage::director().eventDispatcher().keyPressed(stage::Key::Back);
}

void backKeyReleased(host::DesktopHost& host) {
  if (!host.backKey(false)) stage::director().eventDispatcher().keyReleased(stage::Key::Back);
}

}  // namespace tutu::app
