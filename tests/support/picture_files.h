// Picture files a test leaves where the game reads them: real PNGs of any size, and the
// broken or hostile files an outside source might leave instead.
#pragma once

#include <functional>
#include <string>

#include "stage/base/color.h"

namespace tutu::testing {

// A PNG of w x h pixels of one colour.
void writePng(const std::string& path, int w, int h, stage::Color fill);
// A PNG of w x h pixels, `pixel(x, y)` giving each (top-left origin).
void writePng(const std::string& path, int w, int h, const std::function<stage::Color(int x, int y)>& pixel);
// A sound PNG header saying w x h and nothing after it: a few dozen bytes that ask for as
// much memory as the header says.
void writePngHeaderOnly(const std::string& path, int w, int h);
// A BMP whose header says w x h (its pixels are not there).
void writeBmpHeader(const std::string& path, int w, int h);
// A real 64 x 64 PNG cut after its header: the size reads, the pixels do not decode.
void writeTornPng(const std::string& path);

}  // namespace tutu::testing
