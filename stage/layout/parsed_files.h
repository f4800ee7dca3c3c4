// Layout files parsed once a run: a scene reads a rig's file for its nodes and again for its
// timeline, and a file read ahead is parsed before the scene that needs it is built.
#pragma once

#include <jansson.h>

#include <memory>
#include <string>

namespace stage::layout {

using SharedJson = std::shared_ptr<const json_t>;

// The file at the resolved `path`, parsed; null with the reason in `error` when it is empty,
// unreadable or not a JSON object. A failure is not kept: whoever asks again hears it again.
SharedJson parsedFile(const std::string& path, std::string& error);
// Whether the file was parsed already (nothing is read).
bool isParsed(const std::string& path);
// Forgets every parsed file (each engine forgets them as it stops).
void forgetParsedFiles();

}  // namespace stage::layout
