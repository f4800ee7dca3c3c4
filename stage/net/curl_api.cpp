// Binding libcurl once for the process.
#include "stage/net/curl_api.h"

#include <optional>

#include "stage/resource/late_library.h"

namespace stage {

namespace {

// The first curlApi call loads the library, fills a table of function pointers and runs curl's
// global set-up; later calls reuse that outcome, a failure included.
constexpr const char* kCurlLibrary = "libcurl.so.4";

struct Bound {
  std::optional<CurlApi> api;
  std::string error;
};

Bound bindCurl() {
  // Static, so the library object outlives this call while the pointers bound from it stay in use.
  static LateLibrary library(kCurlLibrary);
  CurlApi api;
#define STAGE_CURL_BIND(name) library.bind(api.name, "curl_" #name);
  STAGE_CURL_FUNCTIONS(STAGE_CURL_BIND)
#undef STAGE_CURL_BIND
  if (!library.error().empty()) return {std::nullopt, library.error()};
  if (const CURLcode set = api.global_init(CURL_GLOBAL_DEFAULT); set != CURLE_OK)
    return {std::nullopt, std::string("libcurl did not start (") + api.easy_strerror(set) + ")"};
  return {api, ""};
}

}  // namespace

const CurlApi* curlApi(std::string* why) {
  static const Bound bound = bindCurl();  // once, even with callers on several threads
  if (!bound.api && why) *why = bound.error;
  return bound.api ? &*bound.api : nullptr;
}

}  // namespace stage
