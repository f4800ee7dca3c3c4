// The browser's way of opening a link the host has checked (and, in the family product, a
// grown-up has allowed): a new tab, with no hold on this page. The desktop starts xdg-open
// with the address as its last argument; the page takes the same address.
#include <emscripten.h>

#include "host/store_links.h"

// clang-format off
EM_JS(void, tutu_open_tab, (const char* address), {
  window.open(UTF8ToString(address), '_blank', 'noopener');
});
// clang-format on

namespace tutu::host {

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // With 'noopener' the browser says nothing of whether the tab opened: a refused pop-up
  // looks the same to the page.
  tutu_open_tab(argv.back().c_str());
  return true;
}

}  // namespace tutu::host
