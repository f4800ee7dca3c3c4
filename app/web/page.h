// What the program asks of the page around it (index.html).
#pragma once

#include <string>

namespace tutu::app::web {

struct PixelSize {
  int width = 0, height = 0;
};

// The canvas's size on screen in device pixels: its CSS size times the device pixel ratio,
// so the picture is as sharp as the screen.
PixelSize canvasPixelSize();

// The languages the browser's user reads, most wanted first, as LANGUAGE spells a list
// ("de-AT:fr"): navigator.languages, of which the environment's LANG holds only the first.
std::string browserLanguages();

// Tells the page the game's first frame is in the canvas (it takes its loading cover away).
void firstFrameShown();

// How much of the assets has arrived, 0 to 1: the first screens' are there when the program
// starts, the rest arrives while the splash plays (page.js).
float assetsArrived();

}  // namespace tutu::app::web
