// Typed JSON field reads for the layout and timeline readers.
#include "stage/layout/json_fields.h"

#include <cmath>
#include <limits>

namespace stage::layout {

// Turns the JSON text of a layout file into checked values. parseJson gives an owned root object;
// Fields wraps one object and reads its members by key through bare readers such as asNumber and
// asPair. Those answer a bad value with an empty optional, which typed turns into an error naming
// the field. Callers must look at the shared ReadError, since an absent field and a bad one both
// come back empty.
JsonPtr parseJson(const std::string& text, std::string& error) {
  json_error_t detail;
  JsonPtr root(json_loadb(text.data(), text.size(), 0, &detail));
  if (!root)
    error = "line " + std::to_string(detail.line) + ": " + detail.text;
  else if (!json_is_object(root.get())) {
    // With no flags jansson also accepts an array as the root, but Fields reads by key.
    error = "not a JSON object";
    root.reset();
  }
  return root;
}

std::optional<float> asNumber(const json_t* v) {
  if (!json_is_number(v)) return std::nullopt;
  const double d = json_number_value(v);
  // Checked while still a double: casting a value beyond float's range, such as 1e39, would be
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> asInteger(const json_t* v) {
  if (!json_is_number(v)) return std::nullopt;
  const double d = json_number_value(v);
  // 3.0 passes as 3 and 3.5 does not; 2147483648 is refused before the cast could overflow.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

std::optional<Vec2> asPair(const json_t* v) {
  if (!json_is_array(v) || json_array_size(v) != 2) return std::nullopt;
  const auto x = asNumber(json_array_get(v, 0)), y = asNumber(json_array_get(v, 1));
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

std::optional<Vec2> asScale(const json_t* v) {
  // A single 2 becomes (2, 2). The limit goes by magnitude, so -64 passes and -65 does not.
  std::optional<Vec2> s = asNumber(v) ? std::optional<Vec2>(Vec2{*asNumber(v), *asNumber(v)}) : asPair(v);
  if (s && (std::fabs(s->x) > kMostScale || std::fabs(s->y) > kMostScale)) return std::nullopt;
  return s;
}

namespace {
std::optional<bool> asBool(const json_t* v) {
  if (!json_is_boolean(v)) return std::nullopt;
  return json_is_true(v);
}
std::optional<std::string> asString(const json_t* v) {
  if (!json_is_string(v)) return std::nullopt;
  return std::string(json_string_value(v), json_string_length(v));
}
std::optional<Color> asColor(const json_t* v) {
  if (!json_is_string(v)) return std::nullopt;
  return Color::parse(json_string_value(v));
}
}  // namespace

// The object is borrowed and the error is kept by reference, so both must outlive this reader.
Fields::Fields(const json_t* object, std::string where, ReadError& error)
    : object_(object), where_(std::move(where)), error_(error) {}

template <class T>
std::optional<T> Fields::typed(const char* key, std::optional<T> (*read)(const json_t*), const char* expected) {
  const json_t* v = get(key);
  // A JSON null does not count as absent: it goes on to `read` and ends as a type error.
  if (!v) return std::nullopt;
  auto value = read(v);
  if (!value) error_.set(where_ + "." + key, std::string("expected ") + expected);
  return value;
}

std::optional<float> Fields::number(const char* key) { return typed<float>(key, asNumber, "a number"); }
std::optional<int> Fields::integer(const char* key) { return typed<int>(key, asInteger, "a whole number"); }
std::optional<bool> Fields::boolean(const char* key) { return typed<bool>(key, asBool, "true or false"); }
std::optional<std::string> Fields::string(const char* key) { return typed<std::string>(key, asString, "a string"); }
std::optional<Vec2> Fields::pair(const char* key) { return typed<Vec2>(key, asPair, "[a, b]"); }
std::optional<Vec2> Fields::scale(const char* key) {
  return typed<Vec2>(key, asScale, "a number or [sx, sy] within +-64");
}
std::optional<Color> Fields::color(const char* key) {
  return typed<Color>(key, asColor, "\"#RRGGBB\" or \"#RRGGBBAA\"");
}

// The array returned still belongs to the parsed tree, so it lasts only as long as that does.
const json_t* Fields::array(const char* key) {
  const json_t* v = get(key);
  if (v && !json_is_array(v)) {
    error_.set(where_ + "." + key, "expected an array");
    return nullptr;
  }
  return v;
}

}  // namespace stage::layout
