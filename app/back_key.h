// The back key of every run (window, script, monkey): offered to the host's overlays first,
// so a key meant for the parental gate never reaches the game under it.
#pragma once

namespace tutu::host {
class DesktopHost;
}

namespace tutu::app {

void backKeyPressed(host::DesktopHost& host);
void backKeyReleased(host::DesktopHost& host);

}  // namespace tutu::app
