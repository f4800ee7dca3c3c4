// Where the photo goes when the child presses "save": the desktop copies it into the pictures
// folder; the browser hands it to the parent (the share sheet or a download). Either answers
// once, at once or later, and the host's toast says what became of it.
#pragma once

#include <functional>
#include <string>

namespace tutu::host {

enum class PhotoOutcome {
  Saved,       // in the pictures folder
  Downloaded,  // handed to the browser as a download
  Shared,      // the share sheet took it
  NotShared,   // the share sheet was closed without sharing
  Failed,      // not saved anywhere (`why` says why)
};

// The toast's text key for what became of the photo.
const char* photoToast(PhotoOutcome outcome);

using PhotoSaved = std::function<void(PhotoOutcome outcome, const std::string& why)>;
// `capturedPath` is the capture in the writable folder; `done` is answered exactly once.
using PhotoSaver = std::function<void(const std::string& capturedPath, PhotoSaved done)>;

}  // namespace tutu::host
