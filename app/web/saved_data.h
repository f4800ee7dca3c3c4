// The writable folder in the browser: an IndexedDB database behind emscripten's IDBFS, read
// into the file system before the program starts (page.js) and written back after every save.
#pragma once

namespace tutu::app::web {

// From now on each settings save that reaches its file is copied into IndexedDB; saves that
// come while a copy is under way are taken by one more copy after it.
void keepSavesInBrowser();

}  // namespace tutu::app::web
