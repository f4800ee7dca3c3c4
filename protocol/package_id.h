// What a store id must look like before it goes into a store link. The game checks the ids of
// the promotion records with it, and the host side checks every link it is asked to open, so
// an id the game hands on is never one the host then refuses.
#pragma once

#include <string_view>

namespace tutu {

// An application package name: two or more dot-separated parts, each a letter followed by
// letters, digits or "_" ("com.tutu.ballet", "Com.Tutu_2.x9").
constexpr bool isPackageId(std::string_view id) {
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto isWordChar = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; };
  int parts = 0;
  bool partStart = true;
  for (char c : id) {
    if (c == '.') {
      if (partStart) return false;  // an empty part
      partStart = true;
      continue;
    }
    if (partStart ? !isLetter(c) : !isWordChar(c)) return false;
    if (partStart) ++parts;
    partStart = false;
  }
  return parts >= 2 && !partStart;
}

}  // namespace tutu
