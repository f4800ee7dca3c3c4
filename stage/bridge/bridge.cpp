// Envelope coding with jansson and the hand-over of replies to the main thread.
#include "stage/bridge/bridge.h"

#include <jansson.h>

#include <cstdlib>

#include "stage/base/number_text.h"
#include "stage/base/utf8.h"
#include "stage/engine/engine_context.h"
#include "stage/platform/main_queue.h"

namespace stage {

namespace {

// Messages are JSON objects holding a "name" and a "params" object of strings. Outgoing ones are
// shown to the observer, then encoded for the sink; replies are decoded on the posting thread and
// queued, so the observer and handler see them when the main queue runs. JsonRef drops its one
// reference on every way out of a scope, and json_decref accepts null.
struct JsonRef {
  json_t* json;
  explicit JsonRef(json_t* j) : json(j) {}
  ~JsonRef() { json_decref(json); }
  JsonRef(const JsonRef&) = delete;
  JsonRef& operator=(const JsonRef&) = delete;
};

json_t* jsonText(const std::string& s) {
  // jansson returns null for malformed UTF-8, so bad bytes are replaced first and the rest of the
  // text survives.
  std::string valid = validUtf8(s);
  return json_stringn(valid.data(), valid.size());
}

std::optional<std::string> paramText(json_t* value) {
  switch (json_typeof(value)) {
    case JSON_STRING:
      // The explicit length keeps text after an embedded NUL, which decode allows.
      return std::string(json_string_value(value), json_string_length(value));
    case JSON_INTEGER:
      return std::to_string(json_integer_value(value));
    case JSON_REAL:
      return stage::shortestText(json_real_value(value));
    case JSON_TRUE:
      return "true";
    case JSON_FALSE:
      return "false";
    case JSON_NULL:
      return "";
    default:
      return std::nullopt;  // objects and arrays have no text form here
  }
}

}  // namespace

std::string Bridge::encode(const std::string& name, const Params& params) {
  JsonRef envelope(json_object());
  json_t* paramsJson = json_object();
  for (const auto& [key, value] : params) {
    std::string validKey = validUtf8(key);
    // The key is already valid, so jansson's own check is skipped. Keys that become equal once
    // cleaned share one entry, and the later value wins.
    json_object_setn_new_nocheck(paramsJson, validKey.data(), validKey.size(), jsonText(value));
  }
  json_object_set_new(envelope.json, "name", jsonText(name));
  // The envelope takes over paramsJson, so releasing the envelope frees both.
  json_object_set_new(envelope.json, "params", paramsJson);
  char* text = json_dumps(envelope.json, JSON_COMPACT);
  // A failed dump gives an empty string.
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

std::optional<std::pair<std::string, Bridge::Params>> Bridge::decode(const std::string& envelopeJson) {
  json_error_t error;
  // A repeated key fails the whole parse instead of one value silently winning.
  JsonRef root(json_loadb(envelopeJson.data(), envelopeJson.size(), JSON_REJECT_DUPLICATES | JSON_ALLOW_NUL, &error));
  if (!root.json || !json_is_object(root.json)) return std::nullopt;

  std::string name;
  json_t* nameJson = json_object_get(root.json, "name");
  // A missing or null name is read as empty; any other non-string rejects the envelope.
  if (nameJson && json_is_string(nameJson))
    name.assign(json_string_value(nameJson), json_string_length(nameJson));
  else if (nameJson && !json_is_null(nameJson))
    return std::nullopt;

  Params params;
  json_t* paramsJson = json_object_get(root.json, "params");
  if (paramsJson && !json_is_null(paramsJson)) {
    if (!json_is_object(paramsJson)) return std::nullopt;
    const char* key;
    std::size_t keyLength;
    json_t* value;
    json_object_keylen_foreach(paramsJson, key, keyLength, value) {
      // Values without a text form are dropped and the rest kept: {"a":1,"b":[2]} yields only a =
      // "1".
      if (auto text = paramText(value)) params[std::string(key, keyLength)] = std::move(*text);
    }
  }
  return std::make_pair(std::move(name), std::move(params));
}

void Bridge::send(const std::string& name, const Params& params) {
  if (observer_) observer_(true, name, params);
  if (sink_) sink_(encode(name, params));
}

void Bridge::postReply(const std::string& envelopeJson) {
  auto message = decode(envelopeJson);
  if (!message) return;
  // The queued task may run after setBridge has destroyed this bridge, so it tests the weak
  // pointer before touching any member.
  std::weak_ptr<int> alive = alive_;
  mainQueue_.post([this, alive, message = std::move(*message)] {
    if (!alive.expired()) deliver(message.first, message.second);
  });
}

void Bridge::deliver(const std::string& name, const Params& params) {
  if (observer_) observer_(false, name, params);
  if (handler_) handler_(name, params);
}

Bridge& bridge() {
  EngineContext& context = engineContext();
  // The context's main queue must exist before the first call, as it is dereferenced here.
  if (!context.bridge) context.bridge = std::make_unique<Bridge>(*context.mainQueue);
  return *context.bridge;
}

// The old bridge is destroyed, so references from bridge() must not be kept across this; after a
// null, the next bridge() builds a new one.
void setBridge(std::unique_ptr<Bridge> replacement) { engineContext().bridge = std::move(replacement); }

}  // namespace stage
