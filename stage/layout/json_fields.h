// Typed reads of a layout file's JSON: an absent field keeps its default, a field of the
// wrong type is an error that names where it is, so a broken file never half-loads.
#pragma once

#include <jansson.h>

#include <memory>
#include <optional>
#include <string>

#include "stage/base/color.h"
#include "stage/base/geometry.h"

namespace stage::layout {

struct JsonDeleter {
  void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// The parsed file, or null with the reason in `error`.
JsonPtr parseJson(const std::string& text, std::string& error);

// The first problem found while reading one file.
struct ReadError {
  std::string message;
  bool failed() const { return !message.empty(); }
  void set(const std::string& where, const std::string& what) {
    if (message.empty()) message = where + ": " + what;
  }
};

// Bare values (array items, key values): nothing when the type is wrong.
std::optional<float> asNumber(const json_t* v);
// A node drawn thousands of times its size only makes the renderer work on nothing visible.
inline constexpr float kMostScale = 64;
// Frames beyond about four and a half hours at 60 a second are a typo, and near the integer
// limit the frame arithmetic would overflow.
inline constexpr int kMostFrame = 1'000'000;

std::optional<int> asInteger(const json_t* v);  // a whole number, integer or real
std::optional<Vec2> asPair(const json_t* v);    // [x, y]
std::optional<Vec2> asScale(const json_t* v);   // s or [sx, sy]

// The fields of one JSON object.
class Fields {
 public:
  Fields(const json_t* object, std::string where, ReadError& error);

  const std::string& where() const { return where_; }
  bool has(const char* key) const { return json_object_get(object_, key) != nullptr; }
  ReadError& error() { return error_; }

  std::optional<float> number(const char* key);
  std::optional<int> integer(const char* key);
  std::optional<bool> boolean(const char* key);
  std::optional<std::string> string(const char* key);
  std::optional<Vec2> pair(const char* key);
  std::optional<Vec2> scale(const char* key);
  std::optional<Color> color(const char* key);
  // Null when absent; an error when present but not an array.
  const json_t* array(const char* key);

 private:
  const json_t* get(const char* key) const { return json_object_get(object_, key); }
  template <class T>
  std::optional<T> typed(const char* key, std::optional<T> (*read)(const json_t*), const char* expected);

  const json_t* object_;
  std::string where_;
  ReadError& error_;
};

}  // namespace stage::layout
