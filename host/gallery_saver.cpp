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
#include <utility>

#include "stage/capture/png_file.h"

namespace tutu::host {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "tutu-";
constexpr std::string_view kExtension = ".png";
// A capture of the largest screen is far below this; reading more would only cost memory.
constexpr std::size_t kLargestPicture = 256 << 20;
// A full second's worth of saves is far beyond what a finger can do.
constexpr int kMostPerSecond = 1000;

std::string stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::optional<std::string> failed(std::string* why, const std::string& what) {
  if (why) *why = what;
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

std::optional<std::string> readCapturedPicture(const std::string& path, std::string* why) {
  // The capture is ours: a link planted under its name is not followed into someone's files.
  stage::FileRead source = stage::readFileLimited(path, kLargestPicture, false);
  if (source.outcome == stage::FileRead::Outcome::Absent) return failed(why, "no captured picture at " + path);
  if (source.outcome != stage::FileRead::Outcome::Read)
    return failed(why, "cannot read the captured picture " + path + ": " + source.why);
  if (std::string bad; !stage::isWholePng(source.bytes, &bad))
    return failed(why, "the captured picture " + path + " is not whole: " + bad);
  return std::move(source.bytes);
}

GallerySaver::GallerySaver(std::string picturesFolder, Clock now, GalleryIo io)
    : folder_((fs::path(std::move(picturesFolder)) / "Tutu").string()), now_(std::move(now)), io_(std::move(io)) {
  if (!now_) now_ = [] { return std::time(nullptr); };
  stage::clearLeftovers(folder_);
}

std::optional<std::string> GallerySaver::save(const std::string& sourcePath, std::string* why) {
  const std::optional<std::string> picture = readCapturedPicture(sourcePath, why);
  if (!picture) return std::nullopt;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return failed(why, "cannot make the folder " + folder_ + ": " + ec.message());

  // Hidden, and without the picture extension: never listed as a picture, even if left by a kill.
  std::optional<stage::TempFile> temporary = stage::TempFile::create(folder_, "", why, io_);
  if (!temporary || !temporary->write(*picture, why) || !temporary->finish(0644, why)) return std::nullopt;
  std::optional<std::string> saved = publish(*temporary, why);
  if (saved) syncFolder(folder_);
  return saved;  // the picture keeps its own name; the temporary one goes with `temporary`
}

std::optional<std::string> GallerySaver::publish(stage::TempFile& temporary, std::string* why) const {
  const std::string base = (fs::path(folder_) / (std::string(kPrefix) + stamp(now_()))).string();
  for (int n = 1; n <= kMostPerSecond; ++n) {
    const std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(kExtension);
    // A link is the rename that refuses a name already taken.
    int error = 0;
    if (temporary.linkAs(path, &error)) return path;
    if (error == EEXIST) continue;
    // Folders without hard links (some removable disks): a rename onto a free name instead.
    if (error == EPERM || error == EOPNOTSUPP) {
      std::error_code ec;
      if (fs::exists(path, ec)) continue;
      if (temporary.replace(path, why)) return path;
      return std::nullopt;
    }
    return failed(why, "cannot name the picture " + path + ": " + std::strerror(error));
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
