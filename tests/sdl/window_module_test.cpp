// The window module: found beside the program or in its installed place,
// a clear failure when it is missing or broken, a headless run that maps no
// window library at all, and one C++ runtime and one unwinder in a window run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sdl/sdl_test_support.h"

namespace {

namespace fs = std::filesystem;

// SDL and what it loads for a window, sound, input and fonts.
const std::regex kWindowLibrary(R"(/lib(SDL2|X|xcb|wayland|decor|pulse|asound|dbus|xkbcommon|udev|GL|EGL|drm|gbm)"
                                R"(|fontconfig|freetype|png)[^/]*\.so)");

std::vector<std::string> WindowLibrariesIn(const std::string& maps) {
  std::vector<std::string> found;
  std::istringstream lines(maps);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kWindowLibrary)) found.push_back(line.substr(line.find('/')));
  }
  return found;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A headless copy reading its keys from a pipe: its memory map is read once
// it has played a line, while it waits for the next.
std::string MapsOfAHeadlessRun(const std::string& folder) {
  int keys[2];
  int screen[2];
  if (pipe2(keys, O_CLOEXEC) != 0 || pipe2(screen, O_CLOEXEC) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(keys[0], 0);
    dup2(screen[1], 1);
    execl(TRAFIKON_BINARY, TRAFIKON_BINARY, "--headless", "--trace", "--keys", "-", "--data-dir", folder.c_str(),
          nullptr);
    _exit(127);
  }
  close(keys[0]);
  close(screen[1]);
  const std::string line = "down\n";
  EXPECT_EQ(write(keys[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  std::string shown;
  char buffer[4096];
  ssize_t n = 0;
  while (shown.find("# after line 1") == std::string::npos && (n = read(screen[0], buffer, sizeof buffer)) > 0) {
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  const std::string maps = ReadAll("/proc/" + std::to_string(pid) + "/maps");
  close(keys[1]);
  while (read(screen[0], buffer, sizeof buffer) > 0) {
  }
  close(screen[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_NE(shown.find("# after line 1"), std::string::npos) << shown;
  return maps;
}

TEST(WindowModule, AHeadlessRunMapsNoWindowLibrary) {
  const std::string maps = MapsOfAHeadlessRun(sdltest::MakeTempFolder());
  ASSERT_NE(maps.find(fs::path(TRAFIKON_BINARY).filename().string()), std::string::npos) << maps;
  EXPECT_EQ(WindowLibrariesIn(maps), std::vector<std::string>{}) << maps;
}

// This test program links SDL itself: where its map has it, or "".
std::string MappedSdlLibrary() {
  for (const std::string& path : WindowLibrariesIn(ReadAll("/proc/self/maps"))) {
    if (path.find("/libSDL2-2.0") != std::string::npos) return path;
  }
  return "";
}

TEST(WindowModule, TheLibraryPatternKnowsSdlWhenItIsMapped) {
  // Or the headless check above would pass for nothing.
  EXPECT_NE(MappedSdlLibrary(), "") << ReadAll("/proc/self/maps");
}

// What a shared object defines for others (strong definitions, demangled),
// as nm lists them.
std::vector<std::string> DefinedSymbols(const std::string& file) {
  std::vector<std::string> names;
  FILE* listing = popen(("nm -DC --defined-only '" + file + "' 2>&1").c_str(), "r");
  if (listing == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, listing) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // "ADDRESS TYPE NAME"; weak and inline definitions yield to the program's.
    const std::size_t type = text.find(' ');
    if (type == std::string::npos || type + 3 > text.size()) continue;
    if (std::string("TDBR").find(text[type + 1]) == std::string::npos) continue;
    names.push_back(text.substr(type + 3));
  }
  EXPECT_EQ(pclose(listing), 0) << "nm failed on " << file;
  return names;
}

// A definition of the layer, the screens, the rules or the app's own in the
// module would be a second copy beside the program's, free to diverge.
bool BelongsToTheModule(std::string name) {
  for (const char* prefix : {"vtable for ", "typeinfo for ", "typeinfo name for ", "guard variable for "}) {
    if (name.rfind(prefix, 0) == 0) name.erase(0, std::string(prefix).size());
  }
  return name.rfind("sdl::", 0) == 0 || name.rfind("_", 0) == 0 || name == "TrafikonWindowMain" ||
         name.rfind("app::RunWindowed(", 0) == 0;
}

TEST(WindowModule, DefinesNothingOfTheProgramButTheWindow) {
  std::vector<std::string> strays;
  for (const std::string& name : DefinedSymbols(TRAFIKON_WINDOW_MODULE)) {
    if (!BelongsToTheModule(name)) strays.push_back(name);
  }
  EXPECT_EQ(strays, std::vector<std::string>{});
  // The program does define the layer: the filter above sees names as nm gives them.
  const std::vector<std::string> program = DefinedSymbols(TRAFIKON_BINARY);
  EXPECT_TRUE(std::any_of(program.begin(), program.end(),
                          [](const std::string& name) { return name.rfind("platform::SetBackend(", 0) == 0; }));
}

// What the dynamic loader would map for a file, as ldd lists it.
std::string LoadedBy(const std::string& file) {
  std::string listing;
  FILE* ldd = popen(("ldd '" + file + "' 2>&1").c_str(), "r");
  if (ldd == nullptr) return listing;
  char line[4096];
  while (std::fgets(line, sizeof line, ldd) != nullptr) listing += line;
  EXPECT_EQ(pclose(ldd), 0) << "ldd failed on " << file << ": " << listing;
  return listing;
}

bool MapsTheSharedCppRuntime(const std::string& file) { return LoadedBy(file).find("libstdc++") != std::string::npos; }

TEST(WindowModule, TakesTheCppRuntimeFromWhereTheProgramHasIt) {
  // The program has the runtime linked in or shared, and the module (with
  // all it loads) the same: either way a window run holds one copy of it.
  EXPECT_EQ(MapsTheSharedCppRuntime(TRAFIKON_WINDOW_MODULE), MapsTheSharedCppRuntime(TRAFIKON_BINARY))
      << "the program:\n" << LoadedBy(TRAFIKON_BINARY) << "the module:\n" << LoadedBy(TRAFIKON_WINDOW_MODULE);
}

bool LoadsLibgccS(const std::string& file) { return LoadedBy(file).find("libgcc_s") != std::string::npos; }

TEST(WindowModule, TakesTheUnwinderFromWhereTheProgramHasIt) {
  EXPECT_EQ(LoadsLibgccS(TRAFIKON_WINDOW_MODULE), LoadsLibgccS(TRAFIKON_BINARY))
      << "the program:\n" << LoadedBy(TRAFIKON_BINARY) << "the module:\n" << LoadedBy(TRAFIKON_WINDOW_MODULE);
}

// A fixture linked as the program and its module are: what the module
// throws, and what the program throws through the module's frames, is
// caught in the program, the module's cleanups run on the way, and the
// process has the unwinder the program has, no second one.
TEST(WindowModule, ExceptionsCrossBetweenTheProgramAndItsModule) {
  std::string shown;
  FILE* run = popen("'" ONE_UNWINDER_PROGRAM "' '" ONE_UNWINDER_MODULE "' 2>&1", "r");
  ASSERT_NE(run, nullptr);
  char line[4096];
  while (std::fgets(line, sizeof line, run) != nullptr) shown += line;
  EXPECT_EQ(pclose(run), 0) << shown;
  EXPECT_EQ(shown, std::string("caught: thrown in the module\n"
                               "caught: thrown in the program\n"
                               "destroyed in the module: 2\n"
                               "libgcc_s: ") +
                       (LoadsLibgccS(TRAFIKON_BINARY) ? "mapped" : "not mapped") + "\n");
}

// Where the copied module goes, relative to the copied program's folder.
enum class Module { Beside, Installed, Missing, Garbage, NotOurs };

struct Layout {
  const char* name;
  Module module;
  int windowCode;
  const char* message;  // in standard error of the window run; empty: none expected
};

const Layout kLayouts[] = {
    {"beside the program", Module::Beside, 0, ""},
    {"in its installed place", Module::Installed, 0, ""},
    {"missing", Module::Missing, 1, "trafikon: the window module is missing (looked for "},
    {"not a shared object", Module::Garbage, 1, "trafikon: cannot load the window module: "},
    {"another library", Module::NotOurs, 1, "is no window module of trafikon"},
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class WindowModuleLayout : public testing::TestWithParam<Layout> {};

TEST_P(WindowModuleLayout, AWindowRunFindsItOrSaysWhyAndHeadlessNeverNeedsIt) {
  const Layout& layout = GetParam();
  const fs::path root = sdltest::MakeTempFolder();
  const fs::path program = root / "bin" / "trafikon";
  fs::create_directories(program.parent_path());
  fs::copy_file(TRAFIKON_BINARY, program);
  const fs::path installed =
      (program.parent_path() / TRAFIKON_INSTALLED_MODULE_DIR / "trafikon-window.so").lexically_normal();
  const fs::path beside = program.parent_path() / "trafikon-window.so";
  switch (layout.module) {
    case Module::Beside: fs::copy_file(TRAFIKON_WINDOW_MODULE, beside); break;
    case Module::Installed:
      fs::create_directories(installed.parent_path());
      fs::copy_file(TRAFIKON_WINDOW_MODULE, installed);
      break;
    case Module::Missing: break;
    case Module::Garbage: std::ofstream(beside) << "not a module\n"; break;
    case Module::NotOurs: fs::copy_file(MappedSdlLibrary(), beside); break;
  }
  const std::string data = root / "data";
  fs::create_directories(data);
  const std::string keys = root / "empty.keys";
  std::ofstream(keys).close();

  std::string err;
  const int code = sdltest::RunProgram(
      {program.string(), "--data-dir", data, "--keys", keys},
      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + (root / "cache").string(),
       "LSAN_OPTIONS=suppressions=" TRAFIKON_SOURCE_DIR "/tests/sdl/lsan_suppressions.txt"},
      err);
  EXPECT_EQ(code, layout.windowCode) << err;
  if (*layout.message != '\0') {
    EXPECT_NE(err.find(layout.message), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line expected: " << err;
  }

  err.clear();
  EXPECT_EQ(sdltest::RunProgram({program.string(), "--headless", "--data-dir", data, "--keys", keys}, {}, err), 0)
      << err;
  EXPECT_EQ(err, "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowModuleLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
