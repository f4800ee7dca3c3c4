// Careful reads and writes on POSIX calls: open without blocking, look before reading, write
// to an exclusive locked temporary, flush, rename.
#include "stage/resource/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace stage {

namespace {

constexpr std::string_view kSaving = ".saving-";
constexpr std::size_t kRandomPart = 6;  // mkostemp's XXXXXX

std::string because(const std::string& what, int error) { return what + ": " + std::strerror(error); }

void tell(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

std::string tempName(const std::string& stem) {
  return (stem.empty() ? "" : "." + stem) + std::string(kSaving) + std::string(kRandomPart, 'X');
}

// Ours: "." + stem + ".saving-" + six characters, any stem when `stem` is empty.
bool isLeftover(std::string_view name, const std::string& stem) {
  const std::size_t tail = kSaving.size() + kRandomPart;
  if (name.size() < tail || name.front() != '.') return false;
  if (name.substr(name.size() - tail, kSaving.size()) != kSaving) return false;
  if (stem.empty()) return true;
  return name.size() == tail + 1 + stem.size() && name.substr(1, stem.size()) == stem;
}

std::string withSlash(const std::string& folder) {
  if (folder.empty()) return "./";
  return folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

FileRead readFileLimited(const std::string& path, std::size_t limit, bool followLinks) {
  using Outcome = FileRead::Outcome;
  // Not blocking: a pipe planted under the name would otherwise wait for a writer forever.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {Outcome::Absent, {}, {}};
    if (errno == ELOOP && !followLinks) return {Outcome::Refused, {}, "it is a symbolic link"};
    return {Outcome::Refused, {}, std::strerror(errno)};
  }
  FileRead read{Outcome::Refused, {}, {}};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    read.why = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    read.why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    read.why = "it is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(limit) + " allowed";
  } else {
    // The size said may change under us: read at most one byte past the limit to know.
    read.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (;;) {
      if (got == read.bytes.size()) {
        if (got > limit) break;
        read.bytes.resize(std::min(limit + 1, got + 4096));
      }
      const ssize_t n = ::read(fd, read.bytes.data() + got, read.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read.why = because("it could not be read", errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    read.bytes.resize(got);
    if (read.why.empty() && got > limit) read.why = "it grew past the " + std::to_string(limit) + " bytes allowed";
    if (read.why.empty()) read.outcome = Outcome::Read;
  }
  ::close(fd);
  if (read.outcome != Outcome::Read) read.bytes.clear();
  return read;
}

std::optional<TempFile> TempFile::create(const std::string& folder, const std::string& stem, std::string* why,
                                         DiskIo io) {
  // A clean-up of a second instance may remove the name between its creation and our lock;
  // a file that lost its name is simply made again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::string path = withSlash(folder) + tempName(stem);
    // mkostemp opens with O_CREAT | O_EXCL: a link planted under the name is never followed.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
      tell(why, because("cannot create a file in " + folder, errno));
      return std::nullopt;
    }
    // The lock sits on a descriptor of its own, so it holds past the checked close of the
    // written one until the file has its real name.
    const int lock = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (lock >= 0 && ::flock(lock, LOCK_EX) == 0 && ::fstat(lock, &info) == 0 && info.st_nlink > 0)
      return TempFile(fd, lock, std::move(path), std::move(io));
    if (lock >= 0) ::close(lock);
    ::close(fd);
  }
  tell(why, "cannot keep a file in " + folder + ": it keeps being removed");
  return std::nullopt;
}

TempFile::TempFile(int fd, int lock, std::string path, DiskIo io)
    : fd_(fd), lock_(lock), path_(std::move(path)), io_(std::move(io)) {
  if (!io_.write) io_.write = [](int f, const void* data, std::size_t size) { return ::write(f, data, size); };
  if (!io_.sync) io_.sync = [](int f) { return ::fsync(f); };
}

TempFile::TempFile(TempFile&& other) noexcept
    : fd_(other.fd_), lock_(other.lock_), path_(std::move(other.path_)), io_(std::move(other.io_)) {
  other.fd_ = -1;
  other.lock_ = -1;
  other.path_.clear();
}

TempFile::~TempFile() {
  if (!path_.empty()) ::unlink(path_.c_str());  // still ours: the contents went nowhere
  close();
}

void TempFile::close() {
  if (fd_ >= 0) ::close(fd_);
  if (lock_ >= 0) ::close(lock_);
  fd_ = lock_ = -1;
}

bool TempFile::write(std::string_view bytes, std::string* why) {
  while (!bytes.empty()) {
    const ssize_t n = io_.write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A disk that takes nothing and says no error is full all the same.
      tell(why, because("cannot write in " + folderOf(path_), n < 0 ? errno : ENOSPC));
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool TempFile::finish(mode_t mode, std::string* why) {
  if (::fchmod(fd_, mode) != 0) {
    tell(why, because("cannot set the rights of a file in " + folderOf(path_), errno));
    return false;
  }
  if (io_.sync(fd_) != 0) {
    tell(why, because("cannot flush a file in " + folderOf(path_), errno));
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    tell(why, because("cannot close a file in " + folderOf(path_), errno));
    return false;
  }
  return true;
}

bool TempFile::replace(const std::string& target, std::string* why) {
  if (::rename(path_.c_str(), target.c_str()) != 0) {
    tell(why, because("cannot replace " + target, errno));
    return false;
  }
  path_.clear();
  return true;
}

bool TempFile::linkAs(const std::string& target, int* error) {
  if (::link(path_.c_str(), target.c_str()) == 0) return true;
  if (error) *error = errno;
  return false;
}

bool writeFileSafely(const std::string& path, std::string_view bytes, std::string* why, const WriteOptions& options) {
  const std::size_t slash = path.rfind('/');
  const std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  std::optional<TempFile> temp = TempFile::create(folderOf(path), stem, why, options.io);
  if (!temp) return false;
  const auto reach = [&](WriteStep step) {
    if (options.reached) options.reached(step);
  };
  reach(WriteStep::TempOpened);
  if (!temp->write(bytes, why)) return false;
  reach(WriteStep::TempWritten);
  if (!temp->finish(options.mode, why)) return false;
  reach(WriteStep::TempFlushed);
  if (options.beforeReplace) options.beforeReplace();
  if (!temp->replace(path, why)) return false;
  reach(WriteStep::Replaced);
  // The new name itself must reach the disk too, or a power cut could lose it.
  const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

int clearLeftovers(const std::string& folder, const std::string& stem) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!isLeftover(entry->d_name, stem)) continue;
    const std::string path = withSlash(folder) + entry->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // A live writer holds its lock until its file has its real name; a killed one holds none.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(path.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace stage
