// Short messages at the bottom centre of the window that fade away on their own.
#pragma once

#include <string>
#include <vector>

#include "host/overlay_paint.h"
#include "stage/render/renderer.h"

namespace tutu::host {

class Toasts {
 public:
  void show(std::string text);
  void update(double dt);
  void draw(stage::Renderer& r);

  // How tall a toast's text is drawn in a `frame` of that many pixels, and how wide it may
  // run before it is shrunk to fit.
  struct Room {
    float textHeight, widest;
  };
  static Room roomFor(stage::Size frame);

  // Every toast shown so far, oldest first.
  const std::vector<std::string>& history() const { return history_; }
  std::size_t visibleCount() const { return live_.size(); }

 private:
  struct Toast {
    std::string text;
    double remaining;
    OverlayText label;
  };
  std::vector<Toast> live_;  // oldest first
  std::vector<std::string> history_;
};

}  // namespace tutu::host
