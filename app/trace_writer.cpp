// Trace lines through jansson, flushed one by one so a killed run still leaves whole lines.
#include "app/trace_writer.h"

#include <jansson.h>

#include <cmath>
#include <cstdlib>

#include "stage/resource/files.h"

namespace tutu::app {

namespace {

// Game times are whole frames; six decimals keep lines short and stable across runs.
double rounded(double v) { return std::round(v * 1e6) / 1e6; }

// The caller owns the returned object; each string's reference passes to it through the set_new
// call.
json_t* paramsObject(const stage::Bridge::Params& params) {
  json_t* o = json_object();
  for (const auto& [k, v] : params) json_object_set_new(o, k.c_str(), json_stringn(v.data(), v.size()));
  return o;
}

json_t* text(const std::string& s) {
  // Game text is UTF-8; anything else must not cost the whole line.
  json_t* j = json_stringn(s.data(), s.size());
  // jansson returns null for invalid UTF-8, and a null given to json_pack's "o" would fail the
  // whole object. The entire string is replaced, not just its bad bytes.
  return j ? j : json_string("\xEF\xBF\xBD");
}

// The file a sound name plays from, so a trace shows which language spoke.
json_t* playedFile(const std::string& name) { return text(stage::files().resolveBelowRoot(name)); }

}  // namespace

// out_ stays null both for an empty path and for a file that would not open; isOpen() tells them
// apart by the path.
TraceWriter::TraceWriter(const std::string& path, Clock clock) : path_(path), clock_(std::move(clock)) {
  if (path_.empty()) return;
  if (path_ == "-") {
    out_ = stdout;
    return;
  }
  // Mode "w" empties a trace left by an earlier run.
  out_ = std::fopen(path_.c_str(), "w");
  // Set only for a file opened here, so the destructor never closes standard output.
  ownsFile_ = out_ != nullptr;
}

TraceWriter::~TraceWriter() {
  if (ownsFile_) std::fclose(out_);
}

// Takes over the reference to `fields`, so callers build an object, pass it and forget it. The
// line is built and released even when there is no output.
void TraceWriter::emit(const char* ev, json_t* fields) {
  json_t* line = json_object();
  // Set before the fields are merged so that "t" and "ev" lead the line. Without a clock the time
  // is 0.
  json_object_set_new(line, "t", json_real(rounded(clock_ ? clock_() : 0)));
  json_object_set_new(line, "ev", json_string(ev));
  // The merge takes its own references to the values, so `fields` can be released right after. A
  // field named "t" or "ev" would overwrite the stamp.
  json_object_update(line, fields);
  json_decref(fields);
  if (out_) {
    // Ten significant digits keep all six decimals for values below 10000, such as 9999.123456.
    // The dumped string belongs to this method and is freed below.
    if (char* dumped = json_dumps(line, JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(10))) {
      std::fputs(dumped, out_);
      std::fputc('\n', out_);
      std::fflush(out_);
      std::free(dumped);
    }
  }
  json_decref(line);
}

void TraceWriter::scene(const std::string& name) { emit("scene", json_pack("{s:o}", "name", text(name))); }

// The "o" format hands each new value's reference to the packed object, so nothing is released
// here.
void TraceWriter::message(bool outgoing, const std::string& name, const stage::Bridge::Params& params) {
  emit(outgoing ? "send" : "reply", json_pack("{s:o, s:o}", "name", text(name), "params", paramsObject(params)));
}

// "file" is the name as the game asked for it, "played" the path it resolves to.
void TraceWriter::effect(const std::string& file, bool loop) {
  emit("sound", json_pack("{s:s, s:o, s:o, s:b}", "kind", "effect", "file", text(file), "played", playedFile(file),
                          "loop", loop));
}

void TraceWriter::music(const std::string& file, bool loop) {
  emit("sound", json_pack("{s:s, s:o, s:o, s:b}", "kind", "music", "file", text(file), "played", playedFile(file),
                          "loop", loop));
}

void TraceWriter::stopEffects() { emit("sound", json_pack("{s:s}", "kind", "stop-effects")); }
void TraceWriter::musicStop() { emit("sound", json_pack("{s:s}", "kind", "music-stop")); }

void TraceWriter::musicVolume(double value) {
  emit("sound", json_pack("{s:s, s:f}", "kind", "music-volume", "value", rounded(value)));
}

// Keeps the setting's type in the JSON, so true, 1 and "1" stay distinct. The last branch expects
// a string, and std::get throws for anything else: a new kind of value needs its own branch.
void TraceWriter::store(const std::string& key, const stage::SettingsStore::Value& value) {
  json_t* v = nullptr;
  if (const bool* b = std::get_if<bool>(&value))
    v = json_boolean(*b);
  else if (const long long* n = std::get_if<long long>(&value))
    v = json_integer(*n);
  else
    v = text(std::get<std::string>(value));
  emit("store", json_pack("{s:o, s:o}", "key", text(key), "value", v));
}

void TraceWriter::monkey(const std::string& action, float x, float y) {
  emit("monkey", json_pack("{s:o, s:f, s:f}", "action", text(action), "x", rounded(x), "y", rounded(y)));
}
// Leaves x and y out, since 0,0 would read as a real point.
void TraceWriter::monkey(const std::string& action) { emit("monkey", json_pack("{s:o}", "action", text(action))); }

void TraceWriter::capture(bool ok) { emit("capture", json_pack("{s:b}", "ok", ok)); }
void TraceWriter::url(const std::string& link) { emit("url", json_pack("{s:o}", "url", text(link))); }

void TraceWriter::node(const NodeState& s) {
  json_t* o =
      json_pack("{s:o, s:b, s:i, s:f, s:f, s:f, s:f}", "path", text(s.path), "visible", s.visible, "opacity", s.opacity,
                "x", rounded(s.x), "y", rounded(s.y), "sx", rounded(s.scaleX), "sy", rounded(s.scaleY));
  // The key is absent, not null, for nodes that are not sprites.
  if (s.picture) json_object_set_new(o, "picture", text(*s.picture));
  emit("node", o);
}

// Details sit beside "name" and "shown" in the same object, so a detail using one of those keys
// would replace it.
void TraceWriter::overlay(const std::string& name, bool shown,
                          const std::vector<std::pair<std::string, std::string>>& details,
                          const std::vector<stage::Vec2>& taps) {
  json_t* o = json_pack("{s:o, s:b}", "name", text(name), "shown", shown);
  for (const auto& [key, value] : details) json_object_set_new(o, key.c_str(), text(value));
  // Taps are written as pairs, such as [[480.0,320.0]], and the key is left out when there are
  // none.
  if (!taps.empty()) {
    json_t* points = json_array();
    for (const stage::Vec2& p : taps) json_array_append_new(points, json_pack("[f, f]", rounded(p.x), rounded(p.y)));
    json_object_set_new(o, "taps", points);
  }
  emit("overlay", o);
}

void TraceWriter::error(const std::string& message) { emit("error", json_pack("{s:o}", "message", text(message))); }

}  // namespace tutu::app
