// What the phone's host side does with promotions, from a folder: it leaves the records and
// the pictures in the settings store for the game's promotion panel, and names the address
// of the promotion check. See host/README.md for the folder's shape.
#pragma once

#include <string>

namespace tutu::host {

class PromoFeed {
 public:
  // `folder` empty: no records and no pictures. `checkUrl` empty: no promotion endpoint.
  PromoFeed(std::string folder, std::string checkUrl);

  // Names the check's address and copies the pictures into the writable folder, where the
  // phone's host would have downloaded them.
  void attach();
  // The splash clears the promotion state at every launch; like the phone's host, the feed
  // fills it again as soon as it finds it cleared.
  void update();

  // What the feed leaves in the store ("NULL" for a record or picture it does not have).
  const std::string& rules() const { return rules_; }
  const std::string& exit() const { return exit_; }

 private:
  struct Picture {
    const char* file;    // in the folder
    std::string stored;  // the copy's path, or "NULL"
  };
  std::string copyPicture(const char* file, const std::string& into) const;
  bool storeWasCleared() const;
  void fill() const;

  std::string folder_;
  std::string checkUrl_;
  std::string rules_;
  std::string exit_;
  Picture ad_{"ad.png", ""};
  Picture newApps_{"new.png", ""};
  Picture exitApps_{"exit.png", ""};
};

}  // namespace tutu::host
