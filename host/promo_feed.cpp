// Reading the promotion folder and filling the settings store the way the phone's host does.
#include "host/promo_feed.h"

#include <filesystem>
#include <system_error>

#include "protocol/promo_keys.h"
#include "protocol/settings_keys.h"
#include "stage/base/diagnostics.h"
#include "stage/resource/files.h"
#include "stage/resource/safe_file.h"
#include "stage/store/settings_store.h"

namespace tutu::host {

namespace {

namespace fs = std::filesystem;

const std::string kNull(keys::kNull);
constexpr const char* kCopiesFolder = "promotion";
constexpr std::size_t kLongestRecord = std::size_t{64} * 1024;  // a record is a line; anything bigger is a mistake
// Far above any promotion picture; the decoder has its own limits on what it unpacks.
constexpr std::size_t kLargestPicture = 32 << 20;

// The record in the file, without the line ending an editor adds; "NULL" when there is none.
std::string readRecord(const fs::path& file) {
  stage::FileRead read = stage::readFileLimited(file.string(), kLongestRecord);
  if (read.outcome == stage::FileRead::Outcome::Absent) return kNull;
  if (read.outcome != stage::FileRead::Outcome::Read) {
    stage::reportError("promotion folder: cannot read " + file.string() + ": " + read.why);
    return kNull;
  }
  std::string record = std::move(read.bytes);
  while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
  return record;
}

std::string key(std::string_view name) { return std::string(name); }

}  // namespace

PromoFeed::PromoFeed(std::string folder, std::string checkUrl)
    : folder_(std::move(folder)), checkUrl_(std::move(checkUrl)), rules_(kNull), exit_(kNull) {}

void PromoFeed::attach() {
  stage::settings().setString(key(keys::promoCheckUrl.name), checkUrl_);
  if (folder_.empty()) {
    for (Picture* p : {&ad_, &newApps_, &exitApps_}) p->stored = kNull;
    return;
  }
  const fs::path folder(folder_);
  rules_ = readRecord(folder / "rules.txt");
  exit_ = readRecord(folder / "exit.txt");
  const std::string copies = (fs::path(stage::files().writablePath()) / kCopiesFolder).string();
  stage::clearLeftovers(copies);  // copies a killed run left half-made
  for (Picture* p : {&ad_, &newApps_, &exitApps_}) p->stored = copyPicture(p->file, copies);
}

std::string PromoFeed::copyPicture(const char* file, const std::string& into) const {
  const fs::path source = fs::path(folder_) / file;
  const stage::FileRead read = stage::readFileLimited(source.string(), kLargestPicture);
  if (read.outcome == stage::FileRead::Outcome::Absent) return kNull;
  std::string why = read.why;
  const fs::path copy = fs::path(into) / file;
  if (read.outcome == stage::FileRead::Outcome::Read) {
    std::error_code error;
    fs::create_directories(into, error);
    // Written as every file of ours is: a link planted at the copy's name is replaced, never
    // written through into a file outside the data folder.
    if (stage::writeFileSafely(copy.string(), read.bytes, &why)) return copy.string();
  }
  stage::reportError("promotion folder: cannot copy " + source.string() + ": " + why);
  return kNull;
}

bool PromoFeed::storeWasCleared() const {
  const stage::SettingsStore& store = stage::settings();
  const auto cleared = [&](std::string_view name, const std::string& ours) {
    return store.getString(key(name), kNull) == kNull && ours != kNull;
  };
  return cleared(keys::rulesMetaResponce.name, rules_) || cleared(keys::rulesExitMetaResponce.name, exit_) ||
         cleared(keys::adImagePath.name, ad_.stored) || cleared(keys::newImagePath.name, newApps_.stored) ||
         cleared(keys::exitImagePath.name, exitApps_.stored);
}

void PromoFeed::update() {
  if (storeWasCleared()) fill();
}

void PromoFeed::fill() const {
  stage::SettingsStore& store = stage::settings();
  store.setString(key(keys::rulesMetaResponce.name), rules_);
  store.setString(key(keys::rulesExitMetaResponce.name), exit_);
  constexpr struct {
    StringKey path;
    BoolKey ready;
    Picture PromoFeed::*picture;
  } kPictures[] = {
      {keys::adImagePath, keys::downloadAdImageComplete, &PromoFeed::ad_},
      {keys::newImagePath, keys::downloadThumbImageComplete, &PromoFeed::newApps_},
      {keys::exitImagePath, keys::downloadExitImageComplete, &PromoFeed::exitApps_},
  };
  for (const auto& p : kPictures) {
    const std::string& stored = (this->*p.picture).stored;
    store.setString(key(p.path.name), stored);
    store.setBool(key(p.ready.name), stored != kNull);
  }
}

}  // namespace tutu::host
