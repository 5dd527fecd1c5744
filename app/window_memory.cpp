// Reading and writing the remembered window.
#include "app/window_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/user_folders.h"

namespace app {

namespace {

constexpr std::string_view kHeading = "# Trafikon's window as it was last closed; written by the game at every close.\n";
// 1048576, the upper bound for all five numbers and, negated, the lower bound for x and y.
constexpr int kCoordinateLimit = 1 << 20;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole text must be one decimal number: "12px" fails because from_chars stops at the p, and
// "+5" because it takes no plus sign. value may already be overwritten when the range test fails,
// so callers must drop it on false.
bool Number(std::string_view text, int low, int high, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

// Writes exactly the six keys that ParseWindowMemory demands, so a new field must be added in both
// and to the count there. Width, height and scale must be at least 1 for the text to be taken
// back.
std::string WindowMemoryText(const WindowMemory& m) {
  return std::string(kHeading) + "x = " + std::to_string(m.x) + "\ny = " + std::to_string(m.y) +
         "\nwidth = " + std::to_string(m.width) + "\nheight = " + std::to_string(m.height) +
         "\nscale = " + std::to_string(m.scale) + "\nfullscreen = " + (m.fullscreen ? "yes" : "no") + "\n";
}

std::optional<WindowMemory> ParseWindowMemory(std::string_view text) {
  std::map<std::string, std::string, std::less<>> values;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // A last line without a newline is still read; the empty rest then ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // emplace does not replace an existing key, so a key given twice refuses the whole text.
    if (!values.emplace(std::string(Trimmed(line.substr(0, equals))), std::string(Trimmed(line.substr(equals + 1))))
             .second) {
      return std::nullopt;
    }
  }
  WindowMemory m;
  const std::pair<const char*, int*> numbers[] = {{"x", &m.x}, {"y", &m.y}, {"width", &m.width},
                                                  {"height", &m.height}, {"scale", &m.scale}};
  for (const auto& [name, target] : numbers) {
    const auto value = values.find(name);
    // Only the one-letter names may be zero or negative: "x = -30" is taken, "width = 0" is
    // refused.
    const bool size = name[1] != '\0';  // not x or y
    if (value == values.end() ||
        !Number(value->second, size ? 1 : -kCoordinateLimit, kCoordinateLimit, *target)) {
      return std::nullopt;
    }
  }
  const auto full = values.find("fullscreen");
  if (full == values.end() || (full->second != "yes" && full->second != "no")) return std::nullopt;
  m.fullscreen = full->second == "yes";
  // All six known keys were found above, so any other size means an unknown key, such as a seventh
  // line "colour = red".
  if (values.size() != 6) return std::nullopt;
  return m;
}

std::string WindowMemoryPath() {
  const std::filesystem::path folder = UserFolder("XDG_STATE_HOME", ".local/state");
  // An empty folder must stay empty, or the result would be a path relative to the current
  // directory.
  return folder.empty() ? std::string() : (folder / "trafikon" / "window.ini").string();
}

std::optional<WindowMemory> LoadWindowMemory(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A missing file is normal on a first run, so ENOENT alone stays silent.
    if (errno != ENOENT) std::fprintf(stderr, "trafikon: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<WindowMemory> memory = ParseWindowMemory(text);
  if (!memory) {
    std::fprintf(stderr, "trafikon: %s is not a window place this game wrote; the window opens where it likes\n",
                 path.c_str());
  }
  return memory;
}

bool SaveWindowMemory(const std::string& path, const WindowMemory& memory, std::string& error) {
  const std::filesystem::path file(path);
  std::error_code made;
  // A failure here is not tested, since mkstemp then fails too and gives the message.
  std::filesystem::create_directories(file.parent_path(), made);
  // In the same folder as the target, because rename cannot cross file systems. mkstemp puts the
  // real name in place of the X's, and the rename and unlink below use it.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = "cannot write beside " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string text = WindowMemoryText(memory);
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Kept before close, which may change errno.
  const int writeErrno = errno;
  const bool closed = close(fd) == 0;
  // The order matters: rename runs only after a full write and a good close, so a short write
  // never replaces the old file.
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(written && closed ? errno : writeErrno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace app
