// HTTP GET on libcurl: each request runs on its own worker thread and its completion is
// delivered on the main thread, between frames.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace stage {

class MainQueue;

class HttpClient {
 public:
  struct Response {
    bool ok = false;  // the server answered 2xx
    long status = 0;  // HTTP status; 0 when no answer came (refused, timeout, bad address)
    std::string body;
    std::string error;  // why it failed; empty on success
    std::string tag;    // the caller's tag, handed back
  };
  using Done = std::function<void(const Response&)>;
  // More than any promotion feed; stops a runaway server.
  static constexpr std::size_t kMaxBodyBytes = std::size_t{16} << 20;

  // Completions are posted to `mainQueue`, which must outlive the client; `userAgent` is
  // what requests call themselves (empty: curl sends none).
  explicit HttpClient(MainQueue& mainQueue, std::string userAgent = {});
  // Cancels what is in flight and waits for its workers; no `done` runs afterwards.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Only http and https; an empty or other address fails at once, without a worker, and
  // still reports through the main queue so callers see one path.
  void get(const std::string& url, std::string tag, Done done);
  void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
  void setTimeout(double seconds) { timeout_ = seconds; }
  // Requests whose worker has not finished yet.
  std::size_t inFlight() const;

 private:
  struct Request;
  void deliver(Response response, Done done);
  // An empty or non-http(s) address fails at once, through the main queue: true when it did.
  bool refuseAddress(const std::string& url, std::string& tag, Done& done);
  void reapFinished();

  MainQueue& mainQueue_;
  std::string userAgent_;
  double connectTimeout_ = 10;
  double timeout_ = 30;
  // Alive while this client is: a completion queued on the main thread checks it first.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  mutable std::mutex mutex_;
  bool closing_ = false;
  std::list<std::unique_ptr<Request>> requests_;
};

}  // namespace stage
