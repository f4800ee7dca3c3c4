// Reading and sampling timeline tracks.
#include "stage/layout/timeline_data.h"

#include <algorithm>
#include <array>
#include <optional>

namespace stage {

namespace {

using layout::Fields;
using layout::ReadError;

// Turns the "timeline" object of a parsed layout into a TimelineData and works out a track's value
// at a given frame. readTimeline reads the frame rate, the animations and then the tracks,
// stopping at the first error, which stays in the ReadError with its place in the file. A track's
// property name picks a table row, which decides how its key values are read and whether they jump
// or blend. sampleTrack relies on readKeys having refused empty key lists and sorted the rest by
// frame.
enum class ValueKind { Pair, Scale, Number, Bool, Text, Integer };

struct PropertyInfo {
  std::string_view name;
  TrackProperty property;
  ValueKind value;
  // For values with nothing in between, such as a picture name; the curve given in the file is
  // then overridden.
  bool alwaysSteps;
};

constexpr std::array<PropertyInfo, 7> kProperties = {{
    {"position", TrackProperty::Position, ValueKind::Pair, false},
    {"scale", TrackProperty::Scale, ValueKind::Scale, false},
    {"rotation", TrackProperty::Rotation, ValueKind::Number, false},
    {"opacity", TrackProperty::Opacity, ValueKind::Number, false},
    {"visible", TrackProperty::Visible, ValueKind::Bool, true},
    {"picture", TrackProperty::Picture, ValueKind::Text, true},
    {"z", TrackProperty::Z, ValueKind::Integer, true},
}};

const PropertyInfo* propertyByName(std::string_view name) {
  for (const PropertyInfo& p : kProperties)
    if (p.name == name) return &p;
  return nullptr;
}

constexpr int kMostFrameRate = 1000;

// Indexed by the number of the ValueKind, so the order must follow the enum: Text is 4 and gives
// "a picture name".
constexpr std::string_view kExpected[] = {
    "[x, y]", "a number or [sx, sy] within +-64", "a number", "true or false", "a picture name", "a whole number"};

// Fills the key's value from JSON; false when the type does not fit the property.
bool readValue(const json_t* v, ValueKind kind, TimelineKey& key) {
  switch (kind) {
    case ValueKind::Pair:
    case ValueKind::Scale: {
      const auto p = kind == ValueKind::Pair ? layout::asPair(v) : layout::asScale(v);
      if (!p) return false;
      key.x = p->x;
      key.y = p->y;
      return true;
    }
    case ValueKind::Number:
    case ValueKind::Integer: {
      if (kind == ValueKind::Integer) {
        const auto i = layout::asInteger(v);
        if (!i) return false;
        // Keys hold floats, so whole numbers are exact only up to 16777216 either way from zero.
        key.x = static_cast<float>(*i);
        return true;
      }
      const auto n = layout::asNumber(v);
      if (!n) return false;
      key.x = *n;
      return true;
    }
    case ValueKind::Bool:
      if (!json_is_boolean(v)) return false;
      key.x = json_is_true(v) ? 1.0f : 0.0f;
      return true;
    case ValueKind::Text:
      if (!json_is_string(v)) return false;
      key.picture = json_string_value(v);
      return true;
  }
  return false;
}

bool readAnimations(Fields& f, TimelineData& data) {
  const json_t* list = f.array("animations");
  // Without an "animations" list the loop is skipped and the timeline simply has none; a list of
  // the wrong type fails at the final return.
  for (std::size_t i = 0; list && i < json_array_size(list); ++i) {
    const json_t* item = json_array_get(list, i);
    const std::string where = f.where() + ".animations[" + std::to_string(i) + "]";
    if (!json_is_object(item)) {
      f.error().set(where, "expected an object");
      return false;
    }
    Fields a(item, where, f.error());
    TimelineAnimation anim;
    const auto name = a.string("name");
    const auto start = a.integer("start"), end = a.integer("end");
    if (f.error().failed()) return false;
    // The end frame belongs to the range, so start == end is a valid animation of one frame.
    if (!name || !start || !end || *start < 0 || *end < *start || *end > layout::kMostFrame) {
      f.error().set(where, "needs a name and frames 0 <= start <= end <= " + std::to_string(layout::kMostFrame));
      return false;
    }
    data.animations.push_back({*name, *start, *end});
  }
  return !f.error().failed();
}

bool readKeys(const json_t* list, const std::string& where, const PropertyInfo& info, ReadError& error,
              TimelineTrack& track) {
  // A missing "keys" is null and fails here too. The list must not be empty, since sampleTrack
  // reads the first key without checking.
  if (!json_is_array(list) || json_array_size(list) == 0) {
    error.set(where, "expected a non-empty array of keys");
    return false;
  }
  for (std::size_t i = 0; i < json_array_size(list); ++i) {
    const json_t* item = json_array_get(list, i);
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!json_is_object(item)) {
      error.set(at, "expected an object");
      return false;
    }
    Fields k(item, at, error);
    TimelineKey key;
    const auto frame = k.integer("frame");
    const auto easeName = k.string("ease");
    // Comes before the range check, so a frame of the wrong type keeps its own message.
    if (error.failed()) return false;
    if (!frame || *frame < 0 || *frame > layout::kMostFrame) {
      error.set(at + ".frame", "expected a frame number 0.." + std::to_string(layout::kMostFrame));
      return false;
    }
    key.frame = *frame;
    const json_t* value = json_object_get(item, "value");
    if (!value || !readValue(value, info.value, key)) {
      error.set(at + ".value", "expected " + std::string(kExpected[static_cast<int>(info.value)]));
      return false;
    }
    if (easeName) {
      const auto curve = easingByName(*easeName);
      if (!curve) {
        error.set(at + ".ease", "unknown curve \"" + *easeName + "\"");
        return false;
      }
      key.ease = *curve;
    }
    // Done after the curve was looked up, so a misspelt "ease" is an error even where it would
    // have no effect.
    if (info.alwaysSteps) key.ease = Easing::Step;
    track.keys.push_back(std::move(key));
  }
  // Files are written sorted; a hand edit that is not stays usable.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
  return true;
}

bool readTracks(Fields& f, TimelineData& data) {
  const json_t* list = f.array("tracks");
  for (std::size_t i = 0; list && i < json_array_size(list); ++i) {
    const json_t* item = json_array_get(list, i);
    const std::string where = f.where() + ".tracks[" + std::to_string(i) + "]";
    if (!json_is_object(item)) {
      f.error().set(where, "expected an object");
      return false;
    }
    Fields t(item, where, f.error());
    TimelineTrack track;
    // An empty path is allowed: Timeline::show takes it as the node the timeline runs on.
    track.path = t.string("path").value_or("");
    const std::string propertyName = t.string("property").value_or("");
    if (f.error().failed()) return false;
    const PropertyInfo* info = propertyByName(propertyName);
    if (!info) {
      f.error().set(where + ".property", "unknown property \"" + propertyName + "\"");
      return false;
    }
    track.property = info->property;
    if (!readKeys(json_object_get(item, "keys"), where + ".keys", *info, f.error(), track)) return false;
    data.tracks.push_back(std::move(track));
  }
  return !f.error().failed();
}

}  // namespace

// With a repeated name the first entry wins. The pointer leads into the vector and is good only
// while this data lives unchanged.
const TimelineAnimation* TimelineData::animation(std::string_view name) const {
  for (const TimelineAnimation& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// The sample points at the picture name inside the track, so the track must outlive it.
TrackSample sampleTrack(const TimelineTrack& track, double frame) {
  const auto& keys = track.keys;
  // The last key at or before the frame.
  auto after =
      std::upper_bound(keys.begin(), keys.end(), frame, [](double f, const TimelineKey& k) { return f < k.frame; });
  // Before the first key its value already holds.
  if (after == keys.begin()) return {keys.front().x, keys.front().y, &keys.front().picture};
  // Keys on the same frame keep their file order through the stable sort, so from that frame on
  // the last of them counts.
  const TimelineKey& from = *(after - 1);
  // The curve belongs to the key being approached: a Step key holds the earlier value until its
  // own frame. Past the last key, the last value stays.
  if (after == keys.end() || after->ease == Easing::Step) return {from.x, from.y, &from.picture};
  const TimelineKey& to = *after;
  // The search gives from.frame <= frame < to.frame, so the divisor is never zero. With keys at 10
  // and 20, frame 15 gives t = 0.5; if the curve returns 0.5 as well, x values of 100 and 200 give
  // 150.
  const auto t = static_cast<float>((frame - from.frame) / (to.frame - from.frame));
  const float e = ease(to.ease, t);
  return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, &from.picture};
}

// Null without an error means that the file has no timeline, which Timeline::load remembers; null
// with an error set is a failure, which it reports and does not cache.
std::shared_ptr<const TimelineData> readTimeline(const json_t* file, const std::string& where, ReadError& error) {
  const json_t* object = json_object_get(file, "timeline");
  if (!object) return nullptr;
  const std::string at = where + ": timeline";
  if (!json_is_object(object)) {
    error.set(at, "expected an object");
    return nullptr;
  }
  Fields f(object, at, error);
  auto data = std::make_shared<TimelineData>();
  data->frameRate = f.number("frameRate").value_or(60);
  // Beyond a thousand frames a second, a step would jump over whole animations.
  if (!error.failed() && !(data->frameRate > 0 && data->frameRate <= kMostFrameRate))
    error.set(at + ".frameRate", "expected a rate above 0 and at most " + std::to_string(kMostFrameRate));
  // The order of the tests matters: each reader runs only if what came before it succeeded, so the
  // first error is the one kept.
  if (error.failed() || !readAnimations(f, *data) || !readTracks(f, *data)) return nullptr;
  return data;
}

}  // namespace stage
