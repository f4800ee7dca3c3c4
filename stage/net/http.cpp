// The curl side of HttpClient. A request drives its own multi handle so the destructor can
// wake it from its wait and cancel it at once instead of waiting out a timeout.
#include "stage/net/http.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>

#include "stage/net/curl_api.h"
#include "stage/platform/main_queue.h"

namespace stage {

namespace {
// get builds a Request on the calling thread, sets its curl options and starts a worker, which
// runs perform and passes the response to deliver. The worker then sets finished, but its Request
// stays in requests_ until a later get or the destructor removes it. mutex_ guards that list and
// closing_, while cancelled and finished are atomic because they are also touched without it.
constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;

// 2.5 gives 2500. Zero or less gives 0, which curl takes as its default for the connect timeout
// and as no limit for the whole transfer.
long milliseconds(double seconds) { return seconds > 0 ? std::lround(seconds * 1000) : 0; }

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  size_t bytes = size * count;
  // Counted as the bytes arrive, so the cap also holds when the server announces no length; a body
  // of exactly kMaxBodyBytes still passes.
  if (body->size() + bytes > HttpClient::kMaxBodyBytes) return 0;  // curl reports a write error
  body->append(data, bytes);
  return bytes;
}
}  // namespace

struct HttpClient::Request {
  explicit Request(const CurlApi& api) : curl(api), multi(api.multi_init()), easy(api.easy_init()) {}

  const CurlApi& curl;
  CURLM* multi;
  CURL* easy;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  std::thread worker;

  ~Request() {
    // The worker uses both handles, so it must end before they are freed; the easy handle then
    // leaves the multi handle before either is cleaned up.
    if (worker.joinable()) worker.join();
    if (multi && easy) curl.multi_remove_handle(multi, easy);
    if (easy) curl.easy_cleanup(easy);
    if (multi) curl.multi_cleanup(multi);
  }

  void cancel() {
    // The flag goes first: a worker woken before it was set could find it false and go back to
    // waiting.
    cancelled = true;
    if (multi) curl.multi_wakeup(multi);
  }

  // Runs on the worker.
  Response perform() {
    Response response;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl.multi_add_handle(multi, easy);

    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done && !cancelled) {
      int running = 0;
      if (curl.multi_perform(multi, &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      int queued = 0;
      while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
          result = msg->data.result;
          done = true;
        }
      }
      if (!done && running == 0) {  // nothing left to run yet no message: treat as failure
        result = CURLE_GOT_NOTHING;
        done = true;
      }
      // Sleeps until a socket is ready, a timer of curl's is due, cancel wakes it or
      // kPollMilliseconds have passed.
      if (!done) curl.multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }

    // A transfer that completed before the flag was noticed keeps its real result.
    if (cancelled && !done) {
      response.error = "cancelled";
      return response;
    }
    if (result != CURLE_OK) {
      response.error = errorText[0] ? errorText : curl.easy_strerror(result);
      response.body.clear();
      return response;
    }
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Any other status, such as 404, counts as a failure but keeps its body and status for the
    // callback.
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok) response.error = "HTTP " + std::to_string(response.status);
    return response;
  }
};

HttpClient::HttpClient(MainQueue& mainQueue, std::string userAgent)
    : mainQueue_(mainQueue), userAgent_(std::move(userAgent)) {}

HttpClient::~HttpClient() {
  {
    // Released before the joins below, because a worker takes this lock to report and would
    // otherwise block the join for good.
    std::lock_guard lock(mutex_);
    closing_ = true;
    for (auto& request : requests_) request->cancel();
  }
  requests_.clear();  // joins every worker
  alive_.reset();     // completions already queued on the main thread now do nothing
}

void HttpClient::get(const std::string& url, std::string tag, Done done) {
  reapFinished();
  if (refuseAddress(url, tag, done)) return;

  std::string noLibrary;
  const CurlApi* curl = curlApi(&noLibrary);
  auto request = curl ? std::make_unique<Request>(*curl) : nullptr;
  if (!request || !request->multi || !request->easy) {
    Response failure;
    failure.error = request ? "could not start a request" : noLibrary;
    failure.tag = std::move(tag);
    deliver(std::move(failure), std::move(done));
    return;
  }
  CURL* easy = request->easy;
  curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
  curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(connectTimeout_));
  curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(timeout_));
  if (!userAgent_.empty()) curl->easy_setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());

  Request* raw = request.get();
  // Held until the thread is stored in worker: the new thread needs this lock before it can set
  // finished, so a request is not reaped with worker still unassigned.
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(request));
  raw->worker = std::thread([this, raw, tag = std::move(tag), done = std::move(done)]() mutable {
    Response response = raw->perform();
    response.tag = std::move(tag);
    {
      // Under the lock so a closing client never sees a post start after it said stop.
      std::lock_guard workerLock(mutex_);
      if (!closing_) deliver(std::move(response), std::move(done));
    }
    // Set after the response is posted and the lock released; from here on reapFinished may take
    // the request and join this thread.
    raw->finished = true;
  });
}

void HttpClient::reapFinished() {
  std::list<std::unique_ptr<Request>> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = requests_.begin(); it != requests_.end();) {
      // Taken before the splice, after which the iterator belongs to the other list.
      auto next = std::next(it);
      if ((*it)->finished) finished.splice(finished.end(), requests_, it);
      it = next;
    }
  }
  // Joined outside the lock: a finished worker may still be leaving its lambda.
}

std::size_t HttpClient::inFlight() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace stage
