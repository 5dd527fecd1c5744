// Reading the allow-list, and each #include of the code checked against it.
#include "tests/architecture/include_arrows.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Checks which folders of the code may include which. ReadAllowList turns the list into lines for
// rooms (folders) and exceptions (single files), and ReadCode loads the sources under those rooms
// into a map keyed by path. WrongIncludes then looks for includes that no line permits, and
// StaleEntries for lines that no longer serve a purpose. Both share Resolve and RoomAllows, so an
// exception counts as needed by the same rules that would report its include. Faults are gathered
// as text and returned, so one run shows them all.
constexpr std::string_view kSdl = "SDL";

// The result is a view into the caller's text and must not outlive it. Removing \r makes files
// with Windows line ends read the same.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Slashes at the end are dropped so that "rules/" and "rules" are the same room; a lone "/" stays.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) {
    while (word.size() > 1 && word.back() == '/') word.pop_back();
    words.push_back(word);
  }
  return words;
}

// Looks for a dot from the last slash on, so "app/main.cpp" is a file while "third.party/lib" is a
// folder.
bool NamesAFile(std::string_view path) {
  const auto slash = path.rfind('/');
  return path.find('.', slash == std::string_view::npos ? 0 : slash) != std::string_view::npos;
}

bool IsSource(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".c", ".cc", ".cpp"};
  return kExtensions.count(path.extension().string()) != 0;
}

struct Include {
  int line = 0;
  std::string written;  // as in the file: "rules/x.h" or <SDL.h>
  bool quoted = false;
  std::string name;  // between the quotes or brackets
};

// Goes line by line without preprocessing, so an include under an #if counts whether or not it
// would be compiled. A name given by a macro is skipped, as it starts with neither a quote nor a
// bracket.
std::vector<Include> IncludesOf(const std::string& content) {
  std::vector<Include> includes;
  std::istringstream in(content);
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    std::string_view line = Trim(text);
    if (line.empty() || line.front() != '#') continue;
    // The second trim accepts spaces between # and include.
    line = Trim(line.substr(1));
    if (line.substr(0, 7) != "include") continue;
    line = Trim(line.substr(7));
    if (line.empty() || (line.front() != '"' && line.front() != '<')) continue;
    const char close = line.front() == '"' ? '"' : '>';
    const auto end = line.find(close, 1);
    if (end == std::string_view::npos) continue;
    // For <SDL.h> the end is at 6, so written is the 7 characters <SDL.h> and name the 5 between
    // the brackets.
    includes.push_back(
        {number, std::string(line.substr(0, end + 1)), close == '"', std::string(line.substr(1, end - 1))});
  }
  return includes;
}

// What an include names: a file of the code, SDL, or nothing we check.
struct Target {
  std::string path;      // a file of the code, or kSdl
  bool unknown = false;  // a quoted name that is no file of the code
};

// Paths are normalised to match the map's keys: "../rules/x.h" in app/a.cpp becomes "rules/x.h".
// The result is empty for a header that the rules do not cover.
std::optional<Target> Resolve(const SourceTree& code, const std::string& from, const Include& include) {
  // As the compiler looks: beside the including file first, then from the top.
  const std::string beside = (fs::path(from).parent_path() / include.name).lexically_normal().generic_string();
  if (code.count(beside) != 0) return Target{beside};
  const std::string fromTop = fs::path(include.name).lexically_normal().generic_string();
  if (code.count(fromTop) != 0) return Target{fromTop};
  // This comes before the SDL test, so an SDL header in quotes is reported as an unknown name;
  // only the bracketed form counts as SDL.
  if (include.quoted) return Target{include.name, true};
  if (include.name.substr(0, kSdl.size()) == kSdl) return Target{std::string(kSdl)};
  return std::nullopt;  // a system header
}

// Null when the room has no line, as for the empty room of a file outside them all. The pointer is
// into the list and lasts as long as it does.
const ArrowLine* RoomLine(const AllowList& list, const std::string& room) {
  for (const ArrowLine& line : list.rooms) {
    if (line.from == room) return &line;
  }
  return nullptr;
}

// An entry permits either a whole room or one file of it.
bool Names(const ArrowLine& line, const std::string& targetRoom, const std::string& target) {
  return std::any_of(line.may.begin(), line.may.end(),
                     [&](const std::string& entry) { return entry == target || entry == targetRoom; });
}

// Files of one room may include each other without an entry. SDL needs an entry even then.
bool RoomAllows(const AllowList& list, const std::string& room, const std::string& targetRoom,
                const std::string& target) {
  if (targetRoom == room && target != kSdl) return true;
  const ArrowLine* line = RoomLine(list, room);
  return line != nullptr && Names(*line, targetRoom, target);
}

// SDL is no path, so it stands as its own room; RoomOf would look for a folder around it.
std::string TargetRoom(const AllowList& list, const std::string& target) {
  return target == kSdl ? std::string(kSdl) : RoomOf(list, target);
}

std::string At(const ArrowLine& line) { return "docs/include-arrows.txt:" + std::to_string(line.number) + ": "; }

}  // namespace

// A faulty line is noted and left out, and reading goes on. When a room or file has two lines, the
// first one holds.
AllowList ReadAllowList(std::string_view text) {
  AllowList list;
  std::set<std::string> seen;
  int number = 0;
  std::istringstream in{std::string(text)};
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    std::string_view line = raw;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto colon = line.find(':');
    // Without a colon the left side is cut to nothing, and the line is refused below.
    const std::vector<std::string> left = Words(line.substr(0, colon == std::string_view::npos ? 0 : colon));
    if (colon == std::string_view::npos || left.size() != 1) {
      list.faults.push_back("line " + std::to_string(number) + " is not \"ROOM: ENTRY ...\": " + std::string(line));
      continue;
    }
    if (!seen.insert(left[0]).second) {
      list.faults.push_back("line " + std::to_string(number) + ": " + left[0] + " has a line already");
      continue;
    }
    // The name on the left decides the kind: "app: rules SDL" is a room's line, "app/window.cpp:
    // SDL" an exception for that file.
    ArrowLine arrow{number, left[0], Words(line.substr(colon + 1))};
    (NamesAFile(arrow.from) ? list.exceptions : list.rooms).push_back(std::move(arrow));
  }
  return list;
}

std::string RoomOf(const AllowList& list, std::string_view path) {
  std::string room;
  for (const ArrowLine& line : list.rooms) {
    const std::string& folder = line.from;
    const bool inside =
        path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
    if (inside && folder.size() > room.size()) room = folder;
  }
  return room;
}

SourceTree ReadCode(const AllowList& list, const fs::path& top) {
  SourceTree code;
  for (const ArrowLine& line : list.rooms) {
    // Rooms inside another folder are skipped because the walk through their top folder reaches
    // them; tests/app is read only if tests is a room too.
    if (line.from.find('/') != std::string::npos || !fs::is_directory(top / line.from)) continue;
    for (const auto& item : fs::recursive_directory_iterator(top / line.from)) {
      if (!item.is_regular_file() || !IsSource(item.path())) continue;
      std::ifstream in(item.path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      // Keys are relative to the top with forward slashes, the form that RoomOf and Resolve
      // compare.
      code[fs::relative(item.path(), top).generic_string()] = content.str();
    }
  }
  return code;
}

std::vector<std::string> WrongIncludes(const AllowList& list, const SourceTree& code) {
  std::vector<std::string> faults;
  for (const auto& source : code) {
    const std::string& file = source.first;  // not a structured binding: clang 14 cannot capture one
    const std::string room = RoomOf(list, file);
    const auto exception = std::find_if(list.exceptions.begin(), list.exceptions.end(),
                                        [&](const ArrowLine& line) { return line.from == file; });
    for (const Include& include : IncludesOf(source.second)) {
      const std::optional<Target> target = Resolve(code, file, include);
      if (!target) continue;
      const std::string where = file + ":" + std::to_string(include.line) + ": #include " + include.written + ": ";
      if (target->unknown) {
        faults.push_back(where + "no file of the rooms has that name");
        continue;
      }
      const std::string targetRoom = TargetRoom(list, target->path);
      if (RoomAllows(list, room, targetRoom, target->path)) continue;
      // The exception adds to what the room may do and is tried only after the room's own line has
      // refused.
      if (exception != list.exceptions.end() && Names(*exception, targetRoom, target->path)) continue;
      faults.push_back(where + room + " may not include " + (targetRoom == room ? target->path : targetRoom));
    }
  }
  return faults;
}

// Looks for three kinds of leftovers: rooms without files, entries that name nothing, and
// exceptions whose file is gone or no longer needs them.
std::vector<std::string> StaleEntries(const AllowList& list, const SourceTree& code) {
  std::vector<std::string> faults;
  std::set<std::string> rooms;
  for (const ArrowLine& line : list.rooms) rooms.insert(line.from);
  auto check = [&](const ArrowLine& line) {
    for (const std::string& entry : line.may) {
      if (entry != kSdl && rooms.count(entry) == 0 && code.count(entry) == 0) {
        faults.push_back(At(line) + entry + " is no room of the list and no file of the code");
      }
    }
  };
  for (const ArrowLine& line : list.rooms) {
    // RoomOf gives each file to its innermost room, so a room whose files all lie in nested rooms
    // counts as empty.
    const bool holdsFiles =
        std::any_of(code.begin(), code.end(), [&](const auto& file) { return RoomOf(list, file.first) == line.from; });
    if (!holdsFiles) faults.push_back(At(line) + "the room " + line.from + " holds no file of the code");
    check(line);
  }
  for (const ArrowLine& line : list.exceptions) {
    const auto file = code.find(line.from);
    if (file == code.end()) {
      faults.push_back(At(line) + line.from + " is no file of the code: the exception can go");
      continue;
    }
    check(line);
    const std::string room = RoomOf(list, line.from);
    for (const std::string& entry : line.may) {
      bool needed = false;
      for (const Include& include : IncludesOf(file->second)) {
        const std::optional<Target> target = Resolve(code, line.from, include);
        if (!target || target->unknown) continue;
        const std::string targetRoom = TargetRoom(list, target->path);
        // An include that the room's line already permits does not keep an exception alive. Once
        // app itself may use SDL, the exception "app/window.cpp: SDL" is reported.
        if (RoomAllows(list, room, targetRoom, target->path)) continue;
        if (entry == target->path || entry == targetRoom) needed = true;
      }
      if (!needed) faults.push_back(At(line) + line.from + " no longer needs " + entry + ": the exception can go");
    }
  }
  return faults;
}
