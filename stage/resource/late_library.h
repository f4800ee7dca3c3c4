// A system library opened when it is first needed rather than at start-up, and its
// functions looked up by name.
#pragma once

#include <string>

namespace stage {

class LateLibrary {
 public:
  // Opens `soname` (the versioned name, as "libcurl.so.4"); `error()` says if it is not there.
  explicit LateLibrary(const char* soname);
  // Never closed: what is bound from it is used until the process ends.
  ~LateLibrary() = default;
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // Points `slot` at the library's function `name`, or at nothing when it lacks it.
  template <typename Fn>
  void bind(Fn*& slot, const char* name) {
    slot = reinterpret_cast<Fn*>(address(name));
  }
  // Empty while the library and every function bound so far were found.
  const std::string& error() const { return error_; }

 private:
  void* address(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace stage
