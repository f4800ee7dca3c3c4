// The toast of each photo outcome, from the host's table.
#include "host/photo_saver.h"

#include "host/host_tables.h"

namespace tutu::host {

const char* photoToast(PhotoOutcome outcome) {
  for (const PhotoToast& toast : kPhotoToasts)
    if (toast.outcome == outcome) return toast.text;
  return texts::photoNotSaved;
}

}  // namespace tutu::host
