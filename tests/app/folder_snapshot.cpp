/*
 * Records a folder's tree as a map from relative path to type, permission bits and content, then
 * puts into words the first way two such maps differ.
 */
#include "tests/app/folder_snapshot.h"

#include <sys/stat.h>

#include <filesystem>

#include "tests/app/run_trafikon.h"

namespace fs = std::filesystem;

FolderSnapshot SnapshotOf(const std::string& folder) {
  FolderSnapshot snapshot;
  std::error_code error;
  // With the error code given, a missing folder yields an empty snapshot instead of an exception,
  // and a folder that may not be opened is recorded itself but not entered.
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string path = it->path().string();
    struct stat info {};
    // lstat looks at a link itself, so a dangling one is still recorded; an entry that can no
    // longer be examined is left out.
    if (lstat(path.c_str(), &info) != 0) continue;
    EntrySnapshot entry;
    entry.mode = info.st_mode & 07777;
    if (S_ISREG(info.st_mode)) {
      entry.type = 'f';
      entry.content = ReadFile(path);
    } else if (S_ISDIR(info.st_mode)) {
      entry.type = 'd';
    } else if (S_ISLNK(info.st_mode)) {
      entry.type = 'l';
      entry.content = fs::read_symlink(path, error).string();
    } else if (S_ISFIFO(info.st_mode)) {
      entry.type = 'p';
    }
    snapshot[fs::relative(it->path(), folder).string()] = entry;
  }
  return snapshot;
}

std::string DifferenceBetween(const FolderSnapshot& before, const FolderSnapshot& after) {
  for (const auto& [path, entry] : before) {
    const auto found = after.find(path);
    if (found == after.end()) return path + " is gone";
    if (found->second.type != entry.type) return path + " changed its type";
    if (found->second.mode != entry.mode) return path + " changed its permissions";
    if (found->second.content != entry.content) {
      return path + " changed from \"" + entry.content.substr(0, 200) + "\" to \"" +
             found->second.content.substr(0, 200) + "\"";
    }
  }
  // Reached only when nothing was lost or altered, so additions are reported last.
  for (const auto& [path, entry] : after) {
    if (before.find(path) == before.end()) return path + " appeared";
  }
  return "";
}
