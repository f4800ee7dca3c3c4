// The browser test's questions to the page (probe.cpp), of the host side too.
#pragma once

namespace tutu::host {
class DesktopHost;
}

namespace tutu::app::web {

// The host whose toasts the test reads; it outlives the page's program.
void probeHost(host::DesktopHost& host);

}  // namespace tutu::app::web
