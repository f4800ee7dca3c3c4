// Settings saves copied into IndexedDB (page.js's tutuSaveData), one copy at a time.
#include "app/web/saved_data.h"

#include <emscripten.h>

#include "stage/store/settings_store.h"

// clang-format off
EM_JS(void, tutu_save_data, (), {
  if (Module['tutuSaveData']) Module['tutuSaveData']();
});
// clang-format on

namespace tutu::app::web {

void keepSavesInBrowser() {
  stage::settings().setWriteProbe([](stage::SettingsStore::WriteStep step) {
    if (step == stage::SettingsStore::WriteStep::Replaced) tutu_save_data();
  });
}

}  // namespace tutu::app::web

// The page is going away or out of sight (page.js): what is still pending is saved now, while
// the page can still run; the frames that would have saved it have stopped.
extern "C" EMSCRIPTEN_KEEPALIVE void tutu_save_now() { stage::settings().flush(); }
