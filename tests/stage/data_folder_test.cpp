// The desktop data folder follows the XDG rules: an absolute XDG_DATA_HOME, else HOME's
// .local/share, else a folder beside the working one; relative values are ignored.
#include "stage/resource/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or clears a variable for the test's length, then puts it back.
class EnvValue {
 public:
  EnvValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvValue() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvValue(const EnvValue&) = delete;
  EnvValue& operator=(const EnvValue&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopDataFolder, FollowsTheXdgRules) {
  const std::string here = std::filesystem::current_path().string() + "/";
  const struct {
    const char* xdg;
    const char* home;
    std::string expected;
  } kCases[] = {
      {"/data/xdg", "/home/kid", "/data/xdg/dancer/"},
      {"/data/xdg/", "/home/kid", "/data/xdg/dancer/"},
      {"relative/xdg", "/home/kid", "/home/kid/.local/share/dancer/"},
      {"", "/home/kid", "/home/kid/.local/share/dancer/"},
      {nullptr, "/home/kid/", "/home/kid/.local/share/dancer/"},
      {nullptr, "relative-home", here + "dancer-data/"},
      {nullptr, nullptr, here + "dancer-data/"},
  };
  for (const auto& c : kCases) {
    EnvValue xdg("XDG_DATA_HOME", c.xdg);
    EnvValue home("HOME", c.home);
    EXPECT_EQ(stage::desktopDataFolder("dancer"), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
