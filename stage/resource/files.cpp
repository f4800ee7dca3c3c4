// Path resolution over the asset root and search folders; the writable folder.
#include "stage/resource/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "stage/engine/engine_context.h"

namespace stage {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

const std::string kNoFolder;

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Inside `folder` after "." and ".." are worked out, so a name cannot climb out of it.
bool isInside(const fs::path& path, const std::string& folder) {
  if (folder.empty()) return false;
  const fs::path normal = path.lexically_normal();
  const fs::path base = fs::path(folder).lexically_normal();
  const auto [baseEnd, pathAt] = std::mismatch(base.begin(), base.end(), normal.begin(), normal.end());
  // A folder's own trailing slash is an empty last element that matches nothing.
  return (baseEnd == base.end() || (std::next(baseEnd) == base.end() && baseEnd->empty())) && pathAt != normal.end();
}

}  // namespace

Files::Files() = default;

// Kept absolute: a resolved name must not be taken for a name relative to the root again.
void Files::setRoot(std::string dir) {
  std::error_code ec;
  if (!dir.empty()) dir = fs::absolute(dir, ec).string();
  root_ = withSlash(std::move(dir));
  forgetFound();
}

void Files::addSearchFolder(std::string folder) {
  folders_.push_back(withSlash(std::move(folder)));
  forgetFound();
}

void Files::clearSearchFolders() {
  folders_.clear();
  forgetFound();
}

void Files::setLanguageFolder(std::string folder) {
  language_ = withSlash(std::move(folder));
  forgetFound();
}

void Files::forgetFound() { found_.clear(); }

// Names come from layouts, particle files, settings and the host: whatever they say, they
// stay in the assets, and a full path may only name an asset (a name resolved once already)
// or a file the game itself wrote.
std::string Files::resolve(const std::string& name) const {
  if (name.empty()) return "";
  if (fs::path(name).is_absolute())
    return (isInside(name, root_) || isInside(name, writable_)) && isFile(name) ? name : "";
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  // A name not found is looked for again next time: it may be written meanwhile.
  std::string path = search(name);
  if (!path.empty()) found_.emplace(name, path);
  return path;
}

std::string Files::search(const std::string& name) const {
  const fs::path relative = fs::path(name).lexically_normal();
  if (relative.empty() || *relative.begin() == "..") return "";
  std::string candidate;
  for (const std::string* base : {&language_, &kNoFolder}) {
    if (base == &language_ && language_.empty()) continue;
    candidate.assign(root_).append(*base).append(name);
    if (isInside(candidate, root_) && isFile(candidate)) return candidate;
    for (const std::string& folder : folders_) {
      candidate.assign(root_).append(*base).append(folder).append(name);
      if (isInside(candidate, root_) && isFile(candidate)) return candidate;
    }
  }
  return "";
}

std::string Files::resolveBelowRoot(const std::string& name) const {
  std::string path = resolve(name);
  if (path.compare(0, root_.size(), root_) == 0) path.erase(0, root_.size());
  return path;
}

bool Files::exists(const std::string& name) const { return !resolve(name).empty(); }

std::string Files::readText(const std::string& name) const {
  const std::string path = resolve(name);
  if (path.empty()) return "";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Files::setWritablePath(std::string dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  writable_ = withSlash(std::move(dir));
}

void Files::setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

void Files::openURL(const std::string& url) const {
  if (urlOpener_) urlOpener_(url);
}

// No writable folder until the engine's setup names one.
Files& files() { return *engineContext().files; }

}  // namespace stage
