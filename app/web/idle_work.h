// Work the engine leaves for later where there are no threads to hand it to (a browser page
// without cross-origin isolation): picture decodes and photo writes, run between frames for
// as long as the frame's budget lasts, or at once when the frame needs the result.
#pragma once

namespace tutu::app::web {

// Runs queued work, oldest first (decodes for the next frame before all), until `seconds`
// have passed; always some, so a long queue moves every frame. A picture file is read a few
// rows at a time, a scaled copy and a photo's write a band at a time, all stopping with the
// time. Work that cannot stop halfway (a picture decoded whole) runs one piece a call, and only
// with `roomForWhole` (a call that has done little else) or in the call after one that had no
// room, so it never lands on a step.
void runIdleWork(double seconds, bool roomForWhole);
// Whether anything is queued.
bool hasIdleWork();
// Whether pictures are still waiting to be decoded.
bool hasDecodeWork();

}  // namespace tutu::app::web
