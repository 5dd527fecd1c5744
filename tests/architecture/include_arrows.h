// The house's include arrows: the allow-list (docs/include-arrows.txt) read,
// and every #include of the code checked against it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One line of the allow-list: a room (or a single file, for an exception)
// and what it may include besides itself.
struct ArrowLine {
  int number = 0;
  std::string from;              // a room's folder, or a file's path
  std::vector<std::string> may;  // rooms, single files, or SDL
};

struct AllowList {
  std::vector<ArrowLine> rooms;
  std::vector<ArrowLine> exceptions;  // lines whose left side is a file
  std::vector<std::string> faults;    // lines not understood
};

// A file's path from the project's top folder, and its whole content.
using SourceTree = std::map<std::string, std::string>;

// Lines "FROM: ENTRY ENTRY ..."; '#' starts a comment. A left side with a
// file name's extension is an exception for that file.
AllowList ReadAllowList(std::string_view text);

// The deepest room of the list that holds the file; empty when none does.
std::string RoomOf(const AllowList& list, std::string_view path);

// Every .h and .cpp file under the list's top-level rooms.
SourceTree ReadCode(const AllowList& list, const std::filesystem::path& top);

// One line per fault, "FILE:LINE: #include ...: why", in file order: an
// include the list does not allow or that names no file of the rooms. SDL
// stands for every #include <SDL...>; an #include <...> of a file of the
// rooms counts as if it were quoted.
std::vector<std::string> WrongIncludes(const AllowList& list, const SourceTree& code);

// Faults of the list against the code: a room without files, an entry that
// names nothing, and an exception that is no longer needed.
std::vector<std::string> StaleEntries(const AllowList& list, const SourceTree& code);
