// A copy of the baked assets with some files left out: links to every other file, so a test
// can take one picture, layout or particle file away from the real game.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace tutu::testing {

class AssetsWithout {
 public:
  AssetsWithout(const std::filesystem::path& root, const std::filesystem::path& into,
                const std::set<std::string>& missing)
      : dir_(into) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string relative = fs::relative(entry.path(), root).generic_string();
      if (entry.is_directory())
        fs::create_directories(dir_ / relative);
      else if (!missing.count(relative))
        fs::create_symlink(entry.path(), dir_ / relative);
    }
  }
  ~AssetsWithout() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  AssetsWithout(const AssetsWithout&) = delete;
  AssetsWithout& operator=(const AssetsWithout&) = delete;

  const std::filesystem::path& root() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace tutu::testing
