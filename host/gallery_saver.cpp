// Gallery saver: the picture is written whole under a temporary name, flushed to the disk,
// and only then linked to a stamped name that is claimed exclusively, so two saves in the
// same second (or another program) can never overwrite a picture and a full disk or a kill
// never leaves half of one.
#include "host/gallery_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tutu::host {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kPrefix = "tutu-";
constexpr std::string_view kExtension = ".png";
// Hidden, and without the picture extension: never listed as a picture, even if left by a kill.
constexpr std::string_view kTemporary = ".saving-XXXXXX";
// A full second's worth of saves is far beyond what a finger can do.
constexpr int kMostPerSecond = 1000;

std::optional<std::string> readPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) return std::nullopt;
  if (!bytes.starts_with(kPngSignature)) return std::nullopt;
  return bytes;
}

std::string stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::optional<std::string> failed(std::string* why, const std::string& what, int error = 0) {
  if (why) *why = error ? what + ": " + std::strerror(error) : what;
  return std::nullopt;
}

// The new name itself must reach the disk too, or a power cut could lose it.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

GallerySaver::GallerySaver(std::string picturesFolder, Clock now, GalleryIo io)
    : folder_((fs::path(std::move(picturesFolder)) / "Tutu").string()), now_(std::move(now)), io_(std::move(io)) {
  if (!now_) now_ = [] { return std::time(nullptr); };
  if (!io_.write) io_.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
  if (!io_.sync) io_.sync = [](int fd) { return ::fsync(fd); };
}

bool GallerySaver::writeAll(int fd, const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = io_.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {  // a disk that takes nothing and says no error is full all the same
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> GallerySaver::save(const std::string& sourcePath, std::string* why) {
  const std::optional<std::string> bytes = readPicture(sourcePath);
  if (!bytes) return failed(why, "no captured picture at " + sourcePath);
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return failed(why, "cannot make the folder " + folder_ + ": " + ec.message());

  std::string temporary = (fs::path(folder_) / kTemporary).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failed(why, "cannot write in " + folder_, errno);
  ::fchmod(fd, 0644);
  const bool written = writeAll(fd, *bytes);
  const int writeError = errno;
  const bool synced = written && io_.sync(fd) == 0;
  const int syncError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  std::optional<std::string> saved;
  if (!written)
    failed(why, "cannot write " + temporary, writeError);
  else if (!synced)
    failed(why, "cannot flush " + temporary, syncError);
  else if (!closed)
    failed(why, "cannot close " + temporary, closeError);
  else
    saved = publish(temporary, why);
  ::unlink(temporary.c_str());  // the picture keeps its own name; the temporary one goes
  if (saved) syncFolder(folder_);
  return saved;
}

std::optional<std::string> GallerySaver::publish(const std::string& temporary, std::string* why) const {
  const std::string base = (fs::path(folder_) / (std::string(kPrefix) + stamp(now_()))).string();
  for (int n = 1; n <= kMostPerSecond; ++n) {
    const std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(kExtension);
    // A link is the rename that refuses a name already taken.
    if (::link(temporary.c_str(), path.c_str()) == 0) return path;
    if (errno == EEXIST) continue;
    // Folders without hard links (some removable disks): a rename onto a free name instead.
    if (errno == EPERM || errno == EOPNOTSUPP) {
      std::error_code ec;
      if (fs::exists(path, ec)) continue;
      if (::rename(temporary.c_str(), path.c_str()) == 0) return path;
    }
    return failed(why, "cannot name the picture " + path, errno);
  }
  return failed(why, "every name of this second is taken in " + folder_);
}

std::vector<std::string> GallerySaver::pictures() const {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.starts_with(kPrefix) && name.ends_with(kExtension))
      found.push_back(entry.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tutu::host
