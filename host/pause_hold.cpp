// Pausing the director on behalf of the overlays.
#include "host/pause_hold.h"

#include "stage/director/director.h"

namespace tutu::host {

PauseHold::~PauseHold() {
  if (holders_ > 0 && pausedByUs_) stage::director().resume();
}

void PauseHold::acquire() {
  ++holders_;
  keep();
}

void PauseHold::keep() {
  if (holders_ == 0) return;
  stage::Director& d = stage::director();
  if (d.isPaused()) return;
  d.pause();
  pausedByUs_ = true;
}

void PauseHold::release() {
  if (holders_ == 0 || --holders_ > 0) return;
  // Paused already when the overlay came (the app in the background): it stays paused.
  if (pausedByUs_) stage::director().resume();
  pausedByUs_ = false;
}

}  // namespace tutu::host
