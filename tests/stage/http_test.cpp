// HttpClient against a loopback server the test runs itself: answers, failures, the main
// thread hand-over and a clean shutdown with requests still in flight.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "stage/net/http.h"
#include "tests/support/stage_driver.h"

using stage::HttpClient;
using namespace std::chrono_literals;

namespace {

// A one-thread HTTP server on 127.0.0.1 with a few fixed paths, until destroyed. Nothing in
// these tests waits on a clock: a request that never reports hangs its test until the test
// runner's own limit.
class LoopbackServer {
 public:
  // Port 0 lets the system pick a free port, and getsockname then reads back which one it was. The
  // socket is listening before the thread starts, so a client may connect as soon as the
  // constructor returns.
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 16), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // The thread polls and accepts on the listening socket, so it has to be joined before that
  // socket is closed.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }
  int connections() const { return connections_; }

 private:
  // Clients are served one at a time: while one is being answered, the others wait in the listen
  // backlog. The 20 ms limit on each poll is what lets the loop notice the stop flag when nobody
  // connects.
  void serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      // Counted before the answer, so a client held by the stalling path already shows in the
      // count.
      ++connections_;
      answer(client);
      ::close(client);
    }
  }

  // Collects the request until the blank line that ends its headers, since it may arrive in
  // several pieces. A client that hangs up first gets no reply.
  void answer(int client) {
    std::string request;
    char buffer[1024];
    while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /stall HTTP/1.1" the next space is at 10, so 10 - 4 = 6 characters are taken:
    // "/stall".
    std::string path = request.substr(4, request.find(' ', 4) - 4);  // after "GET "
    std::string reply;
    if (path == "/promo.json") {
      reply = response("200 OK", "", "{\"adData\":100}");
    } else if (path == "/redirect-to-file") {
      reply = response("302 Found", "Location: file:///etc/passwd\r\n", "");
    } else if (path == "/stall") {
      // Keep the client waiting with no answer until the server is told to stop.
      while (!stop_) std::this_thread::sleep_for(5ms);
      return;
    } else if (path == "/broken") {
      reply = response("500 Internal Server Error", "", "oops");
    } else {
      reply = response("404 Not Found", "", "no such page");
    }
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  // Each extra header has to bring its own line ending, because the blank line before the body
  // follows directly. Connection: close matches serve(), which closes the socket after one answer.
  static std::string response(const std::string& status, const std::string& headers, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           headers + "\r\n" + body;
  }

  int listener_ = -1;
  int port_ = 0;
  // Atomic because the test's thread sets it while the server's thread reads it; the connection
  // count goes the other way.
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// A port nobody listens on: bound for a moment to learn a free one, then closed.
int closedPort() {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

// The thread is kept beside the response so that a test can check where the completion ran.
struct Completion {
  HttpClient::Response response;
  std::thread::id thread;
};

class Http : public ::testing::Test {
 protected:
  // Steps the director until the request reports.
  std::optional<Completion> waitFor(const std::optional<Completion>& slot) {
    // The slot is filled by a completion that runs from the main queue, so the wait has to keep
    // stepping the director; sleeping alone would never end it.
    while (!slot) {
      std::this_thread::sleep_for(2ms);
      driver.step();
    }
    return slot;
  }
  // The completion writes through a reference, so the slot must live until the request has
  // reported or the client is gone.
  HttpClient::Done into(std::optional<Completion>& slot) {
    return [&slot](const HttpClient::Response& r) { slot = Completion{r, std::this_thread::get_id()}; };
  }

  // The order of these members matters. The client is built from the driver's main queue, and as
  // members are destroyed in reverse, it goes first, while the queue and the server still exist.
  tutu::testing::StageDriver driver;
  LoopbackServer server;
  HttpClient client{driver.director().mainQueue()};
};

TEST_F(Http, AnswersArriveOnTheMainThreadWithStatusAndBody) {
  struct Case {
    const char* path;
    bool ok;
    long status;
    const char* body;
  };
  // An error status still delivers the page's body, but it counts as a failure and fills in the
  // error text.
  constexpr Case cases[] = {
      {"/promo.json", true, 200, "{\"adData\":100}"},
      {"/nothing-here", false, 404, "no such page"},
      {"/broken", false, 500, "oops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<Completion> done;
    client.get(server.url(c.path), c.path, into(done));
    auto result = waitFor(done);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->thread, std::this_thread::get_id());
    EXPECT_EQ(result->response.ok, c.ok);
    EXPECT_EQ(result->response.status, c.status);
    EXPECT_EQ(result->response.body, c.body);
    EXPECT_EQ(result->response.tag, c.path);
    EXPECT_EQ(result->response.error.empty(), c.ok);
  }
}

TEST_F(Http, TheCompletionWaitsForTheMainQueueEvenWhenTheWorkerIsDone) {
  std::optional<Completion> done;
  // Once nothing is in flight the worker has finished, yet no frame has run since the request, so
  // the slot must still be empty. A single step then delivers the answer.
  client.get(server.url("/promo.json"), "promo", into(done));
  while (client.inFlight() > 0) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(client.inFlight(), 0u);
  EXPECT_FALSE(done);
  driver.step();
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->response.ok);
}

TEST_F(Http, AClosedPortFailsWithoutStatus) {
  std::optional<Completion> done;
  client.setConnectTimeout(2);
  client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/promo.json", "promo", into(done));
  auto result = waitFor(done);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->response.ok);
  // No HTTP answer ever came, so there is no status to report and it stays 0.
  EXPECT_EQ(result->response.status, 0);
  EXPECT_FALSE(result->response.error.empty());
}

TEST_F(Http, AddressesThatAreNotHttpFailOnTheNextFrameWithoutAConnection) {
  // The ftp and gopher addresses point at the test's own server, so an attempt to fetch them would
  // show up in its connection count.
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "ftp://127.0.0.1:" + std::to_string(server.port()) + "/",
      "gopher://127.0.0.1:" + std::to_string(server.port()) + "/",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    std::optional<Completion> done;
    client.get(url, "promo", into(done));
    EXPECT_FALSE(done) << "reported before the main queue ran";
    EXPECT_EQ(client.inFlight(), 0u) << "no worker for an address that cannot be fetched";
    driver.step();
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->response.ok);
    EXPECT_EQ(done->response.status, 0);
    EXPECT_EQ(done->response.tag, "promo");
    EXPECT_FALSE(done->response.error.empty());
  }
  // Gives a stray connection time to be accepted and counted before the check for zero.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(Http, ARedirectToAnotherSchemeIsNotFollowed) {
  std::optional<Completion> done;
  client.get(server.url("/redirect-to-file"), "promo", into(done));
  auto result = waitFor(done);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->response.ok);
  // The redirect points at a local file with a "root:" entry on ordinary Unix systems; finding
  // that text in the body would mean the client had followed it.
  EXPECT_EQ(result->response.body.find("root:"), std::string::npos);
}

TEST_F(Http, ASilentServerRunsIntoTheTimeout) {
  std::optional<Completion> done;
  client.setTimeout(0.3);
  // The server never answers: only the timeout can end the request.
  client.get(server.url("/stall"), "promo", into(done));
  auto result = waitFor(done);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->response.ok);
  EXPECT_EQ(result->response.status, 0);
  EXPECT_FALSE(result->response.error.empty());
}

// Two moments are covered: first a request that has finished but whose completion is still queued,
// then requests that are still waiting for their answer. In both, the counter must stay at 0 after
// the main queue has run.
TEST_F(Http, DestroyingTheClientCancelsInFlightRequestsAndSilencesTheirCompletions) {
  int calls = 0;
  auto early = std::make_unique<HttpClient>(driver.director().mainQueue());
  early->get(server.url("/promo.json"), "finished", [&](const HttpClient::Response&) { ++calls; });
  while (early->inFlight() > 0) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(early->inFlight(), 0u);  // its completion now waits in the main queue
  early.reset();
  driver.step();
  EXPECT_EQ(calls, 0);

  // Timeouts no test would wait out: cancelling that waited for them would hang here.
  auto busy = std::make_unique<HttpClient>(driver.director().mainQueue());
  busy->setConnectTimeout(24 * 3600);
  busy->setTimeout(24 * 3600);
  // The server handles one client at a time and the first to be accepted stalls it, so one
  // connection is the most it will count here.
  for (int i = 0; i < 3; ++i) busy->get(server.url("/stall"), "stalled", [&](const HttpClient::Response&) { ++calls; });
  while (server.connections() < 1) std::this_thread::sleep_for(2ms);
  std::this_thread::sleep_for(50ms);  // the other two sit connected in the backlog, unanswered
  // Has to return although the server is still holding the requests open; the steps after it would
  // run any completion that had slipped through.
  busy.reset();
  driver.step(3);
  EXPECT_EQ(calls, 0);
}

}  // namespace
