// libcurl's functions, the library opened by the first client rather than at start-up: it and
// the dozens of libraries it pulls in are a good part of the time to the first frame.
#pragma once

#include <curl/curl.h>

#include <string>

namespace stage {

// Every libcurl function the client calls, named without the "curl_" prefix (the header
// makes some of the full names macros).
// clang-format off
#define STAGE_CURL_FUNCTIONS(X)                                                         \
  X(global_init)                                                                        \
  X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(easy_cleanup)          \
  X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)             \
  X(multi_info_read) X(multi_poll) X(multi_wakeup) X(multi_cleanup)
// clang-format on

struct CurlApi {
// `name` is a member name here, which parentheses would break.
#define STAGE_CURL_SLOT(name) decltype(&::curl_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  STAGE_CURL_FUNCTIONS(STAGE_CURL_SLOT)
#undef STAGE_CURL_SLOT
};

// libcurl, opened and set up on the first call; null when it cannot be, with `why` set.
const CurlApi* curlApi(std::string* why = nullptr);

}  // namespace stage
