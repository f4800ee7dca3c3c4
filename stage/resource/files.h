// Where the game's files are: the asset root and its search folders, the writable folder,
// and the hook that hands a link to the host side.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

class Files {
 public:
  Files();

  void setRoot(std::string dir);
  const std::string& root() const { return root_; }
  // Searched after the root itself, in the order they were added.
  void addSearchFolder(std::string folder);
  const std::vector<std::string>& searchFolders() const { return folders_; }
  void clearSearchFolders();
  // A folder below the root ("lang/fr/") holding the player's language's own files: looked
  // in, with its search folders, before the root. Empty: none.
  void setLanguageFolder(std::string folder);
  const std::string& languageFolder() const { return language_; }

  // Full path of the first existing file among root/name and root/folder/name for each
  // search folder (the language folder's first); an absolute path that exists comes back
  // as is; "" when none exists. A name found once is remembered until the folders change
  // (the baked assets do not move while the game runs; a scene resolves a hundred names).
  std::string resolve(const std::string& name) const;
  // The file `name` resolves to, below the root ("lang/fr/sounds/welcome.mp3", so the
  // language a voice comes in shows); "" when the name finds no file.
  std::string resolveBelowRoot(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The whole file, or "" when it cannot be read.
  std::string readText(const std::string& name) const;

  // Created when set; always ends with '/'. Empty until set.
  void setWritablePath(std::string dir);
  const std::string& writablePath() const { return writable_; }

  // The host side decides how a link opens; until it says, links go nowhere.
  void setUrlOpener(std::function<void(const std::string&)> opener);
  void openURL(const std::string& url) const;

  // How much of the assets is here, 0 to 1: a platform that fetches them while the game already
  // runs (the browser) tells; elsewhere all of them are here from the start.
  void setArrivalProbe(std::function<float()> probe) { arrival_ = std::move(probe); }
  float arrived() const { return arrival_ ? arrival_() : 1.0f; }

 private:
  std::string search(const std::string& name) const;
  void forgetFound();

  std::string root_;
  std::vector<std::string> folders_;
  std::string language_;
  std::string writable_;
  std::function<void(const std::string&)> urlOpener_;
  // Relative names already found in the assets, and where (main thread only, as the rest).
  mutable std::unordered_map<std::string, std::string> found_;
  std::function<float()> arrival_;
};

// The running engine's files.
Files& files();

}  // namespace stage
