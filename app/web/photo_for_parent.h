// The photo's "save" in the browser: the picture goes to the parent, through the device's share
// sheet where the browser can share files, else as a download (page.js's tutuHandPhoto).
#pragma once

#include "host/photo_saver.h"

namespace tutu::app::web {

host::PhotoSaver photoForParent();

}  // namespace tutu::app::web
