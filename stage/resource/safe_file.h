// Reading a file from outside and writing one of ours, the careful way: a read never blocks
// on a pipe, never grows past its limit and never throws; a write goes to a fresh temporary
// file of its own beside the target, checked at every step and flushed, and only then takes
// the target's name, so no one ever sees half a file under it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

struct FileRead {
  enum class Outcome { Read, Absent, Refused } outcome = Outcome::Absent;
  std::string bytes;  // Read: the whole file
  std::string why;    // Refused: what is wrong, for an error line
};

// Reads a regular file of at most `limit` bytes. Absent: no file (or no folder) by that name.
// Refused: anything else that stops it (a folder, a pipe, a device, a file over the limit, a
// read error, and with `followLinks` false a symbolic link).
FileRead readFileLimited(const std::string& path, std::size_t limit, bool followLinks = true);

// The two calls that put bytes on the disk; empty means ::write and ::fsync. Tests put a full
// disk or a stop at a known moment in their place.
struct DiskIo {
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
  std::function<int(int fd)> sync;
};

// A temporary file of our own, hidden beside where its contents will go: created exclusively
// under a name no one else has (never through a link planted there), locked while it lives so
// a second instance's clean-up leaves it alone, and removed when dropped unless published.
class TempFile {
 public:
  // In `folder`, named "." + `stem` + ".saving-XXXXXX". Nothing when it cannot be created
  // (`why` says why).
  static std::optional<TempFile> create(const std::string& folder, const std::string& stem, std::string* why,
                                        DiskIo io = {});
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&&) = delete;
  TempFile(const TempFile&) = delete;
  ~TempFile();

  const std::string& path() const { return path_; }
  // Writes every byte; a disk that takes none counts as full.
  bool write(std::string_view bytes, std::string* why);
  // Flushes to the disk and closes, each step checked; gives the file `mode`.
  bool finish(mode_t mode, std::string* why);
  // Renames the finished file over `target` (a link there is replaced, not followed).
  bool replace(const std::string& target, std::string* why);
  // Links the finished file to `target` only if that name is free; EEXIST in `error` says taken.
  bool linkAs(const std::string& target, int* error);

 private:
  TempFile(int fd, int lock, std::string path, DiskIo io);
  void close();

  int fd_ = -1;    // written through
  int lock_ = -1;  // holds the lock until the file is dropped
  std::string path_;
  DiskIo io_;
};

// The steps of one safe write, in order, for tests that stop a writer exactly there.
enum class WriteStep { TempOpened, TempWritten, TempFlushed, Replaced };

struct WriteOptions {
  mode_t mode = 0644;
  DiskIo io;
  std::function<void(WriteStep)> reached;
  // Runs after the new contents are on the disk and before they take the name (the settings
  // keep the file about to be replaced as their last good copy).
  std::function<void()> beforeReplace;
};

// Writes `bytes` to `path` through a TempFile: the old contents or the new, never a torn
// file, and false (with `why`) when anything on the way failed.
bool writeFileSafely(const std::string& path, std::string_view bytes, std::string* why,
                     const WriteOptions& options = {});

// Removes the temporary files a killed writer left in `folder` (those of `stem`, or every stem
// when empty), but none that a live writer still holds. Gives how many went.
int clearLeftovers(const std::string& folder, const std::string& stem = "");

// The folder holding `path` ("." for a bare name).
std::string folderOf(const std::string& path);

}  // namespace stage
