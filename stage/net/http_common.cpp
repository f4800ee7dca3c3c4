// What every HttpClient shares, whichever network stack carries the request (curl on the
// desktop, the browser's fetch): which addresses may be asked at all, and how an answer,
// failures too, reaches the caller through the main queue.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "stage/net/http.h"
#include "stage/platform/main_queue.h"

namespace stage {

namespace {
constexpr const char* kAllowedSchemes[] = {"http://", "https://"};

bool hasAllowedScheme(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(std::begin(kAllowedSchemes), std::end(kAllowedSchemes),
                     [&](const char* scheme) { return lower.rfind(scheme, 0) == 0; });
}
}  // namespace

void HttpClient::deliver(Response response, Done done) {
  std::weak_ptr<int> alive = alive_;
  mainQueue_.post([alive, response = std::move(response), done = std::move(done)] {
    if (alive.expired() || !done) return;
    done(response);
  });
}

bool HttpClient::refuseAddress(const std::string& url, std::string& tag, Done& done) {
  if (!url.empty() && hasAllowedScheme(url)) return false;
  Response failure;
  failure.error = url.empty() ? "empty address" : "only http and https addresses are allowed";
  failure.tag = std::move(tag);
  deliver(std::move(failure), std::move(done));
  return true;
}

}  // namespace stage
