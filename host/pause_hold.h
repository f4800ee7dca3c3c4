// Keeps the director paused while any full-screen host overlay shows, as a phone's advert or
// video stops the game under it, and gives back only a pause it took itself.
#pragma once

namespace tutu::host {

class PauseHold {
 public:
  PauseHold() = default;
  ~PauseHold();
  PauseHold(const PauseHold&) = delete;
  PauseHold& operator=(const PauseHold&) = delete;

  // One per overlay that shows; each is balanced by a release().
  void acquire();
  void release();
  // Called every host frame: whoever resumed the game under a shown overlay is overruled.
  void keep();
  bool holding() const { return holders_ > 0; }

 private:
  int holders_ = 0;
  bool pausedByUs_ = false;
};

}  // namespace tutu::host
