// Starting the desktop's link opener: posix_spawnp without a shell, the child reaped on a
// thread of its own so it never lingers as a zombie.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "host/store_links.h"

extern char** environ;

namespace tutu::host {

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace tutu::host
