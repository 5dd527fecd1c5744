// The include arrows: the code includes only what docs/include-arrows.txt
// allows, the list is true to the code, docs/ARCHITECTURE.md draws the same
// arrows, and the check itself finds each kind of wrong arrow.
#include "tests/architecture/include_arrows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The file is read as raw bytes. One that cannot be opened gives an empty string and no error
// here, so a wrong path shows only in what the calling test then misses.
std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(TRAFIKON_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The line break comes before each line, so the list starts below the message it is streamed into,
// and no lines add nothing.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

AllowList TheList() { return ReadAllowList(ReadSource("docs/include-arrows.txt")); }

TEST(IncludeArrows, TheCodeIncludesOnlyWhatTheListAllows) {
  const AllowList list = TheList();
  const SourceTree code = ReadCode(list, TRAFIKON_SOURCE_DIR);
  // Without this stop an empty tree would pass: no files hold no wrong includes. One file known to
  // be in the code stands for the whole tree having been read.
  ASSERT_EQ(code.count("rules/game_flow.cpp"), 1u) << "the code was not found";
  const Lines faults = WrongIncludes(list, code);
  EXPECT_TRUE(faults.empty()) << faults.size() << " include(s) against docs/include-arrows.txt:" << Joined(faults);
}

TEST(IncludeArrows, TheListIsTrueToTheCode) {
  const AllowList list = TheList();
  // EXPECT rather than ASSERT, so that lines not understood and stale entries are told in the same
  // run.
  EXPECT_TRUE(list.faults.empty()) << Joined(list.faults);
  const Lines stale = StaleEntries(list, ReadCode(list, TRAFIKON_SOURCE_DIR));
  EXPECT_TRUE(stale.empty()) << Joined(stale);
}

// The rows of the table between the markers: room -> what it may include,
// each name in backquotes.
std::map<std::string, std::set<std::string>> DrawnArrows(const std::string& document) {
  std::map<std::string, std::set<std::string>> arrows;
  const auto begin = document.find("<!-- include-arrows: begin -->");
  const auto end = document.find("<!-- include-arrows: end -->");
  // A missing marker gives an empty map, which the calling test reports as a missing table rather
  // than as a difference for each room.
  if (begin == std::string::npos || end == std::string::npos) return arrows;
  std::istringstream rows(document.substr(begin, end - begin));
  for (std::string row; std::getline(rows, row);) {
    std::vector<std::string> cells;
    std::istringstream split(row);
    // The text before the first bar is a cell too. "| `ui/` | screens | `rules/` `platform/` |"
    // splits into an empty cell, the room, the words and the arrows: four cells, the room at 1 and
    // the arrows at 3.
    for (std::string cell; std::getline(split, cell, '|');) cells.push_back(cell);
    // Only rows whose first column starts with a backquote count, which passes over a heading, the
    // dashes under it and the text around the table. The size check keeps cells[3] in range.
    if (row.rfind("| `", 0) != 0 || cells.size() < 4) continue;
    // Takes the text between pairs of backquotes and ignores what stands between the pairs, so
    // "`rules/`, `SDL`" gives rules and SDL.
    auto names = [](const std::string& cell) {
      std::vector<std::string> found;
      for (auto open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
        const auto close = cell.find('`', open + 1);
        // A backquote without a partner ends the cell; the names found before it stay.
        if (close == std::string::npos) break;
        std::string name = cell.substr(open + 1, close - open - 1);
        // The document may write a room as a folder, "rules/", where the list says "rules";
        // without this cut the two would never match. The size check also keeps back() off an
        // empty name.
        if (name.size() > 1 && name.back() == '/') name.pop_back();
        found.push_back(name);
        // Going on from the closing backquote keeps it from being taken as the opening one of the
        // next name.
        open = close;
      }
      return found;
    };
    const std::vector<std::string> room = names(cells[1]);
    const std::vector<std::string> may = names(cells[3]);
    // A first cell that names several rooms gives no arrows. A set drops order and repeats, so the
    // document may name the rooms in another order than the list.
    if (room.size() == 1) arrows[room[0]] = std::set<std::string>(may.begin(), may.end());
  }
  return arrows;
}

TEST(IncludeArrows, TheArchitectureDocumentDrawsTheListsArrows) {
  std::map<std::string, std::set<std::string>> listed;
  // The loop may run over a member of the temporary list, because binding to the member keeps the
  // whole list alive until the loop ends. Exceptions for single files are left out, so the table
  // has to match the rooms only.
  for (const ArrowLine& line : TheList().rooms)
    listed[line.from] = std::set<std::string>(line.may.begin(), line.may.end());
  const auto drawn = DrawnArrows(ReadSource("docs/ARCHITECTURE.md"));
  ASSERT_FALSE(drawn.empty()) << "no table between the include-arrows markers of docs/ARCHITECTURE.md";
  Lines differences;
  // Gives one side's arrows as text, to compare and to print. The quotes tell a room that may
  // include nothing, shown as "", from a room that has no row at all.
  auto shown = [](const std::map<std::string, std::set<std::string>>& arrows, const std::string& room) {
    const auto found = arrows.find(room);
    if (found == arrows.end()) return std::string("no row");
    std::string names;
    for (const std::string& name : found->second) names += (names.empty() ? "" : " ") + name;
    return "\"" + names + "\"";
  };
  // Rooms of both sides are gathered, so that one known only to the document or only to the list
  // is compared too and comes out as "no row" on the other side.
  std::set<std::string> rooms;
  for (const auto& [room, may] : drawn) rooms.insert(room);
  for (const auto& [room, may] : listed) rooms.insert(room);
  for (const std::string& room : rooms) {
    if (shown(drawn, room) != shown(listed, room)) {
      differences.push_back(room + ": the document " + shown(drawn, room) + ", the list " + shown(listed, room));
    }
  }
  EXPECT_TRUE(differences.empty()) << "docs/ARCHITECTURE.md's table and docs/include-arrows.txt disagree:"
                                   << Joined(differences);
}

// ---- the check on small trees of its own

constexpr char kList[] = R"(# a comment line
ui: rules platform          # a comment after a line
rules: platform/runtime
resources: platform
platform: platform/runtime
platform/runtime:
platform/backend/sdl: platform/screen_image.h SDL
platform/backend/sdl/old.cpp: platform/api.h  # until the change lands
)";

// The faults are the complete answer expected, in order; an empty list means the tree must pass.
struct TreeCase {
  const char* what;
  SourceTree code;
  Lines faults;
};

// Holds at least one file for each room of kList, the files its entries name, and the include that
// its exception is there for. It therefore has no stale entries, and a case shows only the fault
// it brings in itself.
const SourceTree kBase = {
    {"ui/shell.h", ""},
    {"rules/flow.h", ""},
    {"resources/strings.h", ""},
    {"platform/api.h", ""},
    {"platform/screen_image.h", ""},
    {"platform/runtime/rand.h", ""},
    {"platform/backend/sdl/old.cpp", "#include \"platform/api.h\"\n"},
};

// Works on a copy of kBase, so cases do not affect each other. A path already in the base gets the
// new content; it cannot remove a file.
SourceTree With(std::initializer_list<std::pair<const std::string, std::string>> files) {
  SourceTree code = kBase;
  for (const auto& [path, content] : files) code[path] = content;
  return code;
}

TEST(IncludeArrowsCheck, FindsEachKindOfWrongArrowByFileAndLine) {
  const TreeCase cases[] = {
      {"arrows down, into the own room, and system headers",
       With({{"ui/main.cpp",
              "#include <vector>\n#include \"ui/shell.h\"\n#include \"rules/flow.h\"\n#include \"platform/api.h\"\n"}}),
       {}},
      {"an arrow up",
       With({{"rules/flow.cpp", "// x\n#include \"rules/flow.h\"\n  #  include \"ui/shell.h\"\n"}}),
       {"rules/flow.cpp:3: #include \"ui/shell.h\": rules may not include ui"}},
      {"an arrow past the rooms allowed",
       With({{"rules/flow.cpp", "#include \"platform/api.h\"\n"}}),
       {"rules/flow.cpp:1: #include \"platform/api.h\": rules may not include platform"}},
      {"a nested room is not its parent's",
       With({{"platform/runtime/rand.cpp", "#include \"platform/api.h\"\n"}}),
       {"platform/runtime/rand.cpp:1: #include \"platform/api.h\": platform/runtime may not include platform"}},
      {"nor the parent the nested room",
       With({{"platform/api.cpp", "#include \"platform/backend/sdl/old.cpp\"\n"}}),
       {"platform/api.cpp:1: #include \"platform/backend/sdl/old.cpp\": platform may not include "
        "platform/backend/sdl"}},
      {"a file entry allows that file only",
       With({{"platform/backend/sdl/new.cpp", "#include \"platform/screen_image.h\"\n#include \"platform/api.h\"\n"}}),
       {"platform/backend/sdl/new.cpp:2: #include \"platform/api.h\": platform/backend/sdl may not include platform"}},
      {"SDL only where listed",
       With({{"platform/backend/sdl/new.cpp", "#include <SDL.h>\n#include <SDL2/SDL_ttf.h>\n"},
             {"rules/flow.cpp", "#include <SDL.h>\n"}}),
       {"rules/flow.cpp:1: #include <SDL.h>: rules may not include SDL"}},
      {"a folder without a line of its own is its parent room",
       With({{"resources/sounds/make.cpp", "#include \"platform/api.h\"\n#include \"ui/shell.h\"\n"}}),
       {"resources/sounds/make.cpp:2: #include \"ui/shell.h\": resources may not include ui"}},
      {"a name beside the including file", With({{"rules/flow.cpp", "#include \"flow.h\"\n"}}), {}},
      {"a name that is no file of the rooms",
       With({{"rules/flow.cpp", "#include \"tests/support/fake.h\"\n"}}),
       {"rules/flow.cpp:1: #include \"tests/support/fake.h\": no file of the rooms has that name"}},
      {"brackets around a file of the rooms",
       With({{"rules/flow.cpp", "#include <ui/shell.h>\n"}}),
       {"rules/flow.cpp:1: #include <ui/shell.h>: rules may not include ui"}},
  };
  const AllowList list = ReadAllowList(kList);
  // A list read only in part would make the cases below fail for the wrong reason.
  ASSERT_TRUE(list.faults.empty()) << Joined(list.faults);
  for (const TreeCase& c : cases) EXPECT_EQ(WrongIncludes(list, c.code), c.faults) << c.what;
}

TEST(IncludeArrowsCheck, FindsWhatTheListSaysThatIsNoLongerTrue) {
  const TreeCase cases[] = {
      {"a list true to the code", kBase, {}},
      {"an exception no longer needed",
       With({{"platform/backend/sdl/old.cpp", "#include \"platform/screen_image.h\"\n"}}),
       {"docs/include-arrows.txt:8: platform/backend/sdl/old.cpp no longer needs platform/api.h: the exception can "
        "go"}},
      {"an exception for a file that went",
       [] {
         // With() can only add or replace, so a tree that lacks a file is built by hand.
         SourceTree code = kBase;
         code.erase("platform/backend/sdl/old.cpp");
         // Keeps a file in platform/backend/sdl; otherwise the room would be empty and bring a
         // second fault.
         code["platform/backend/sdl/new.cpp"] = "";
         return code;
       }(),
       {"docs/include-arrows.txt:8: platform/backend/sdl/old.cpp is no file of the code: the exception can go"}},
      {"a room without files",
       [] {
         SourceTree code = kBase;
         // This is the room's only file, and no other line of kList names resources, so exactly
         // one fault follows.
         code.erase("resources/strings.h");
         return code;
       }(),
       {"docs/include-arrows.txt:4: the room resources holds no file of the code"}},
  };
  const AllowList list = ReadAllowList(kList);
  for (const TreeCase& c : cases) EXPECT_EQ(StaleEntries(list, c.code), c.faults) << c.what;

  // The swapped letters are the point of the case. The room has a file, so the unknown entry is
  // the only fault.
  const AllowList typo = ReadAllowList("rules: platfrom/runtime\n");
  EXPECT_EQ(StaleEntries(typo, {{"rules/flow.h", ""}}),
            Lines{"docs/include-arrows.txt:1: platfrom/runtime is no room of the list and no file of the code"});
}

TEST(IncludeArrowsCheck, RefusesLinesItDoesNotUnderstand) {
  // In turn: no colon, two names on the left, a good line, and a second line for the same room.
  // The entry "scores" names no room, yet reading accepts it; such names are left to StaleEntries.
  const AllowList list = ReadAllowList("rules platform\nui rules: platform\nrules: scores\nrules: platform\n");
  // The parentheses around Lines{...} are needed: the macro would take the commas between the
  // braces as separating its own arguments.
  EXPECT_EQ(list.faults,
            (Lines{"line 1 is not \"ROOM: ENTRY ...\": rules platform",
                   "line 2 is not \"ROOM: ENTRY ...\": ui rules: platform", "line 4: rules has a line already"}));
  // Stops here on any other count, so that rooms[0] exists below. The first line for rules stays
  // in force and the refused one adds nothing to it.
  ASSERT_EQ(list.rooms.size(), 1u);
  EXPECT_EQ(list.rooms[0].may, Lines{"scores"});
}

}  // namespace
