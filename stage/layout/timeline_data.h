// A layout file's timeline as read from disk: frame rate, named frame ranges and key-framed
// tracks. Shared, read-only, by every Timeline made from the same file.
#pragma once

#include <jansson.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/action/easing.h"
#include "stage/layout/json_fields.h"

namespace stage {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Picture, Z };

struct TimelineKey {
  int frame = 0;
  // Pairs use both; numbers, bools (0 or 1) and z use x; pictures use picture.
  float x = 0, y = 0;
  std::string picture;
  Easing ease = Easing::Linear;  // from the previous key to this one
};

struct TimelineTrack {
  std::string path;  // below the node the timeline runs on; "" is that node
  TrackProperty property = TrackProperty::Position;
  std::vector<TimelineKey> keys;  // by frame, never empty
};

struct TimelineAnimation {
  std::string name;
  int start = 0, end = 0;  // both included
};

struct TimelineData {
  double frameRate = 60;
  std::vector<TimelineAnimation> animations;
  std::vector<TimelineTrack> tracks;

  const TimelineAnimation* animation(std::string_view name) const;
};

// The value of a track at a frame (fractions allowed): keys interpolate by the later key's
// curve; steps, bools, pictures and z hold the earlier key; outside the keys the ends hold.
struct TrackSample {
  float x = 0, y = 0;
  const std::string* picture = nullptr;
};
TrackSample sampleTrack(const TimelineTrack& track, double frame);

// The "timeline" member of a layout file: null when there is none or, with `error` set,
// when it is broken.
std::shared_ptr<const TimelineData> readTimeline(const json_t* file, const std::string& where,
                                                 layout::ReadError& error);

}  // namespace stage
