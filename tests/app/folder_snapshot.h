// Everything in a folder, to compare before and after a run: each entry's
// type, permissions and bytes (or a link's target), folders recursively.
#pragma once

#include <map>
#include <string>

struct EntrySnapshot {
  char type = '?';  // f file, d folder, l link, p pipe, ? other
  unsigned mode = 0;
  std::string content;  // a file's bytes or a link's target
  bool operator==(const EntrySnapshot&) const = default;
};

using FolderSnapshot = std::map<std::string, EntrySnapshot>;  // by path inside the folder

FolderSnapshot SnapshotOf(const std::string& folder);

// "" when equal; else the first difference, in words.
std::string DifferenceBetween(const FolderSnapshot& before, const FolderSnapshot& after);
