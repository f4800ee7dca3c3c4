// Gallery saver: each name is claimed with an exclusive create, so two saves in the same
// second (or another program) can never overwrite a picture.
#include "host/gallery_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tutu::host {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kPrefix = "tutu-";
constexpr std::string_view kExtension = ".png";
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

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

GallerySaver::GallerySaver(std::string picturesFolder, Clock now)
    : folder_((fs::path(std::move(picturesFolder)) / "Tutu").string()), now_(std::move(now)) {
  if (!now_) now_ = [] { return std::time(nullptr); };
}

std::optional<std::string> GallerySaver::save(const std::string& sourcePath) {
  const std::optional<std::string> bytes = readPicture(sourcePath);
  if (!bytes) return std::nullopt;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return std::nullopt;
  const std::string base = (fs::path(folder_) / (std::string(kPrefix) + stamp(now_()))).string();
  for (int n = 1; n <= kMostPerSecond; ++n) {
    const std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(kExtension);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    const bool written = writeAll(fd, *bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed) return path;
    ::unlink(path.c_str());  // no half picture left in the gallery
    return std::nullopt;
  }
  return std::nullopt;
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
