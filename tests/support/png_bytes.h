// Real PNG files made in memory for tests that save, copy or check pictures.
#pragma once

#include <cstdint>
#include <string>

namespace tutu::testing {

// A width x height PNG of noise from `seed`: it decodes, and it does not compress much, so
// its size in bytes stays near width * height * 4.
std::string noisePng(int width, int height, std::uint32_t seed = 1);

}  // namespace tutu::testing
