// Opening libraries after start-up: what is found is callable, what is missing says why and
// leaves nothing half bound to call.
#include "stage/resource/late_library.h"

#include <gtest/gtest.h>

#include <string>

#include "stage/audio/mixer_api.h"
#include "stage/net/curl_api.h"

namespace {

using stage::LateLibrary;

TEST(LateLibrary, BindsTheFunctionsOfALibraryThatIsThere) {
  LateLibrary sdl("libSDL2-2.0.so.0");
  int (*wasInit)(unsigned) = nullptr;
  sdl.bind(wasInit, "SDL_WasInit");
  ASSERT_NE(wasInit, nullptr) << sdl.error();
  EXPECT_TRUE(sdl.error().empty());
  EXPECT_EQ(wasInit(0x00004000u), 0u);  // nothing of SDL started in this test
}

struct Missing {
  const char* name;
  const char* soname;
  const char* function;
  const char* said;  // what the error names
};

std::string missingName(const ::testing::TestParamInfo<Missing>& param) { return param.param.name; }

class LateLibraryMissing : public ::testing::TestWithParam<Missing> {};

TEST_P(LateLibraryMissing, SaysWhatIsMissingAndBindsNothing) {
  const Missing& m = GetParam();
  LateLibrary library(m.soname);
  void (*slot)() = +[] {};  // bound before: a failed bind must not leave it callable
  library.bind(slot, m.function);
  EXPECT_EQ(slot, nullptr);
  EXPECT_NE(library.error().find(m.said), std::string::npos) << library.error();
  // A later function that is there does not hide the first fault.
  int (*wasInit)(unsigned) = nullptr;
  library.bind(wasInit, "SDL_WasInit");
  EXPECT_NE(library.error().find(m.said), std::string::npos) << library.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateLibraryMissing,
    ::testing::Values(Missing{"NoLibrary", "libtutu-no-such-library.so.1", "anything", "libtutu-no-such-library.so.1"},
                      Missing{"NoFunction", "libSDL2-2.0.so.0", "SDL_NoSuchFunction", "SDL_NoSuchFunction"}),
    missingName);

// Every function the network and the sound call is in the libraries the program opens.
TEST(LateLibrary, TheNetworkAndSoundLibrariesHaveEveryFunctionTheGameCalls) {
  std::string why;
  EXPECT_NE(stage::curlApi(&why), nullptr) << why;
  EXPECT_NE(stage::mixerApi(&why), nullptr) << why;
}

}  // namespace
