// The captured picture, checked whole as the desktop's gallery checks it, handed to the page;
// the page answers when the share sheet has closed or the download has been handed over.
#include "app/web/photo_for_parent.h"

#include <emscripten.h>

#include <map>
#include <string_view>
#include <utility>

#include "host/gallery_saver.h"

// clang-format off
EM_JS(void, tutu_hand_photo, (int id, const unsigned char* bytes, int length), {
  var answer = function (outcome, why) {
    Module.ccall('tutu_photo_handed', null, ['number', 'string', 'string'], [id, outcome, why || ""]);
  };
  if (!Module['tutuHandPhoto']) return answer('failed', 'the page cannot hand out pictures');
  Module['tutuHandPhoto'](HEAPU8.slice(bytes, bytes + length), answer);
});
// clang-format on

namespace tutu::app::web {

namespace {

struct PageAnswer {
  std::string_view word;
  host::PhotoOutcome outcome;
};
constexpr PageAnswer kPageAnswers[] = {
    {"downloaded", host::PhotoOutcome::Downloaded},
    {"shared", host::PhotoOutcome::Shared},
    {"not shared", host::PhotoOutcome::NotShared},
};

// Handed to the page and not yet answered, by number.
std::map<int, host::PhotoSaved>& waiting() {
  static std::map<int, host::PhotoSaved> saves;
  return saves;
}

}  // namespace

host::PhotoSaver photoForParent() {
  return [](const std::string& capturedPath, host::PhotoSaved done) {
    std::string why;
    const std::optional<std::string> picture = host::readCapturedPicture(capturedPath, &why);
    if (!picture) return done(host::PhotoOutcome::Failed, why);
    static int lastId = 0;
    const int id = ++lastId;
    waiting()[id] = std::move(done);
    tutu_hand_photo(id, reinterpret_cast<const unsigned char*>(picture->data()), static_cast<int>(picture->size()));
  };
}

}  // namespace tutu::app::web

// The page's answer: "downloaded", "shared", "not shared", anything else a failure and why.
extern "C" EMSCRIPTEN_KEEPALIVE void tutu_photo_handed(int id, const char* outcome, const char* why) {
  using namespace tutu::app::web;
  const auto it = waiting().find(id);
  if (it == waiting().end()) return;
  tutu::host::PhotoSaved done = std::move(it->second);
  waiting().erase(it);
  for (const PageAnswer& answer : kPageAnswers)
    if (answer.word == outcome) return done(answer.outcome, "");
  done(tutu::host::PhotoOutcome::Failed, why);
}
