// HttpClient on the browser's fetch (through emscripten's fetch library): the page's own
// network stack, asynchronous on the main thread, so no worker is needed. The same rules as
// the desktop client: http and https only, a size cap, the timeouts, and every answer,
// failures too, delivered through the main queue.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "stage/net/http.h"
#include "stage/platform/main_queue.h"

namespace stage {

struct HttpClient::Request {
  HttpClient* owner = nullptr;
  std::string tag;
  Done done;
  emscripten_fetch_t* fetch = nullptr;
  bool finished = false;

  static void onDone(emscripten_fetch_t* fetch) {
    auto* request = static_cast<Request*>(fetch->userData);
    request->finished = true;
    if (request->owner->closing_) return;
    Response response;
    response.tag = std::move(request->tag);
    response.status = fetch->status;
    if (fetch->numBytes > kMaxBodyBytes) {
      response.status = 0;
      response.error = "answer too large";
    } else if (fetch->status == 0) {
      response.error = "no answer (refused, timed out or blocked)";
    } else {
      response.ok = fetch->status >= 200 && fetch->status < 300;
      if (response.ok)
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      else
        response.error = "HTTP " + std::to_string(fetch->status);
    }
    request->owner->deliver(std::move(response), std::move(request->done));
  }
};

HttpClient::HttpClient(MainQueue& mainQueue, std::string userAgent)
    : mainQueue_(mainQueue), userAgent_(std::move(userAgent)) {}

HttpClient::~HttpClient() {
  closing_ = true;
  for (auto& request : requests_)
    if (!request->finished && request->fetch) emscripten_fetch_close(request->fetch);
  requests_.clear();
  alive_.reset();
}

void HttpClient::get(const std::string& url, std::string tag, Done done) {
  reapFinished();
  if (refuseAddress(url, tag, done)) return;
  auto request = std::make_unique<Request>();
  request->owner = this;
  request->tag = std::move(tag);
  request->done = std::move(done);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // The browser sends its own User-Agent: a page may not name itself otherwise.
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // The browser has one limit for the whole request; the connection's own is within it.
  attr.timeoutMSecs = static_cast<unsigned long>(std::lround(std::max(timeout_, 0.0) * 1000));
  attr.onsuccess = Request::onDone;
  attr.onerror = Request::onDone;
  attr.userData = request.get();
  Request* raw = request.get();
  requests_.push_back(std::move(request));
  raw->fetch = emscripten_fetch(&attr, url.c_str());
}

void HttpClient::reapFinished() {
  for (auto it = requests_.begin(); it != requests_.end();) {
    if ((*it)->finished) {
      if ((*it)->fetch) emscripten_fetch_close((*it)->fetch);
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t HttpClient::inFlight() const {
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace stage
