// What the program asks of the page around it (index.html).
#pragma once

namespace tutu::app::web {

struct PixelSize {
  int width = 0, height = 0;
};

// The canvas's size on screen in device pixels: its CSS size times the device pixel ratio,
// so the picture is as sharp as the screen.
PixelSize canvasPixelSize();

// Tells the page the game's first frame is in the canvas (it takes its loading cover away).
void firstFrameShown();

}  // namespace tutu::app::web
