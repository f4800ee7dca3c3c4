// musl reads gettext's catalogues (and time zones) through its __map_file(), which in Debian's
// emscripten (3.1.6) hands back a bad address for every file, present or not: the first
// translated text crashed the page. This one, linked in its place, reads the file into memory
// it maps itself, so musl's own unmapping of it stays right.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace {
// musl keeps no note of a catalogue it did not find: in a language without one (English) every
// translated text looks for it again, each time a failed open through the page's file system,
// which costs a frame that draws texts a fifth of a millisecond. The catalogues all come with
// the first part of the assets, in place before the program starts, so a missing one stays
// missing.
std::set<std::string>& missingCatalogues() {
  static std::set<std::string> paths;
  return paths;
}
bool isCatalogue(std::string_view path) { return path.ends_with(".mo"); }
}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name musl calls.
extern "C" const unsigned char* __map_file(const char* path, std::size_t* size) {
  if (isCatalogue(path) && missingCatalogues().contains(path)) return nullptr;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (isCatalogue(path)) missingCatalogues().insert(path);
    return nullptr;
  }
  struct stat st {};
  void* map = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    const auto length = static_cast<std::size_t>(st.st_size);
    map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    for (std::size_t got = 0; map != MAP_FAILED && got < length;) {
      const ssize_t n = ::read(fd, static_cast<unsigned char*>(map) + got, length - got);
      if (n <= 0) {
        ::munmap(map, length);
        map = MAP_FAILED;
      } else {
        got += static_cast<std::size_t>(n);
      }
    }
    *size = length;
  }
  ::close(fd);
  return map == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(map);
}
