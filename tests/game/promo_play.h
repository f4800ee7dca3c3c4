// Opening the main menu with promotion records in the store, a loopback promotion endpoint the
// test runs itself, and the small steps the promotion tests share.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/front/main_menu.h"
#include "game/promo/main_ad.h"
#include "protocol/promo_keys.h"
#include "protocol/settings_keys.h"
#include "stage/base/diagnostics.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "tests/support/game_activity.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// A promotion endpoint on 127.0.0.1: "/ok" answers 200, "/stall" keeps the client waiting
// until the server is destroyed, "/held" answers 200 once the test calls release(), anything
// else is 404. Counts the requests it got.
class PromoServer {
 public:
  PromoServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~PromoServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }
  void release() { released_ = true; }

 private:
  void serve() {
    std::vector<std::thread> stalled;
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 10) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      const std::string path = readPath(client);
      ++requests_;
      if (path == "/stall" || path == "/held") {
        const bool answers = path == "/held";
        stalled.emplace_back([this, client, answers] {
          while (!stop_ && !(answers && released_)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          if (!stop_) answer(client, "200 OK");
          ::close(client);
        });
        continue;
      }
      answer(client, path == "/ok" ? "200 OK" : "404 Not Found");
      ::close(client);
    }
    for (std::thread& t : stalled) t.join();
  }

  static void answer(int client, const std::string& status) {
    const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nno";
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  std::string readPath(int client) const {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 10) <= 0) continue;
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    if (request.size() < 4) return "";
    return request.substr(4, request.find(' ', 4) - 4);  // after "GET "
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// A port nobody listens on.
inline int closedPort() {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

// What the host side left in the store before the menu opens; by default what a fresh
// launch leaves (nothing).
struct PromoStore {
  std::string rules = "NULL";
  std::string exit = "NULL";
  bool adPicture = false;    // a real picture under "adImagePath", "downloadAdImageComplete"
  bool newPicture = false;   // the same for the new-apps picture
  bool exitPicture = false;  // the same for the exit picture
  std::string checkUrl;      // "promoCheckUrl"
};

// Baked pictures stand in for the host side's downloads: any real picture of the right size.
inline std::string bakedPicture(const char* name) { return stage::files().resolve(name); }
inline constexpr const char* kStandInAd = "promotion/adPlaceholder.png";
inline constexpr const char* kStandInNewApps = "2x/promotion/newAppsPlaceholder.png";  // 300 x 300
inline constexpr const char* kStandInExit = "2x/scenes/front/hubMakeUp.png";           // 400 x 400

inline void fillPromoStore(const PromoStore& s) {
  write(keys::rulesMetaResponce, s.rules);
  write(keys::rulesExitMetaResponce, s.exit);
  write(keys::adImagePath, s.adPicture ? bakedPicture(kStandInAd) : "NULL");
  write(keys::newImagePath, s.newPicture ? bakedPicture(kStandInNewApps) : "NULL");
  write(keys::exitImagePath, s.exitPicture ? bakedPicture(kStandInExit) : "NULL");
  write(keys::downloadAdImageComplete, s.adPicture);
  write(keys::downloadThumbImageComplete, s.newPicture);
  write(keys::downloadExitImageComplete, s.exitPicture);
  write(keys::promoCheckUrl, s.checkUrl);
}

// The main menu opened as the first scene over a store the host side has filled; store links
// opened and trace errors are collected.
class MenuVisit {
 public:
  MenuVisit(const PromoStore& store, int bannerHeight) : game({.launch = false}) {
    stage::files().setUrlOpener([this](const std::string& url) { opened.push_back(url); });
    stage::setErrorListener([this](const std::string& line) { errors.push_back(line); });
    configureLaunch();  // the search folders, so the stand-in pictures resolve
    fillPromoStore(store);
    openFirstScene(&MainMenu::createScene, bannerHeight);
  }
  ~MenuVisit() {
    stage::setErrorListener(nullptr);
    stage::files().setUrlOpener(nullptr);
  }

  mainAd& panel() const {
    MainMenu* menu = runningLayer<MainMenu>();
    EXPECT_NE(menu, nullptr);
    EXPECT_NE(menu->promotionPanel(), nullptr);
    return *menu->promotionPanel();
  }

  // Waits (without moving game time) until the checks' workers are done, then hands their
  // answers over with one frame. False when they were not done within a generous while.
  bool answerChecks() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (panel().checksInFlight() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game.step();
    return true;
  }

  bool isOnCanvas(const std::string& path) const {
    stage::Node* node = game.node(path);
    const stage::Vec2 at = node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    return at.y > 0 && at.y < 640;
  }

  std::vector<std::string> opened;
  std::vector<std::string> errors;
  GameHarness game;
};

// A rules record with the given values in its nine fields.
inline std::string rulesRecord(const std::string& ad, const std::string& policy, const std::string& ids,
                               const std::string& adApp, const std::string& numbers = "useCase=7|load=8|show=9") {
  return "adSwitch=" + ad + "|policySwitch=" + policy + "|" + numbers + "|ids=" + ids + "|text=x|adApp=" + adApp +
         "|more=y";
}

inline const std::string kFourApps = "com.tutu.pets,com.tutu.cars,com.tutu.farm,com.tutu.cakes";
inline const std::string kExitRecord =
    "<ids>com.exit.zero,com.exit.one,com.exit.two,com.exit.three</ids><img>pic</img>";

// Everything the host side can provide: both records, its three pictures, and the check sent to
// `url`.
inline PromoStore everythingTheHostGives(const std::string& url) {
  return {.rules = rulesRecord("on", "off", kFourApps, "com.tutu.pets"),
          .exit = kExitRecord,
          .adPicture = true,
          .newPicture = true,
          .exitPicture = true,
          .checkUrl = url};
}

}  // namespace tutu::testing
