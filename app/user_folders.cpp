// The XDG folders of the user: base directories and the pictures folder.
#include "app/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace app {

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The folder a "..." value names, read as the shell that xdg-user-dir runs
// reads it; only $HOME is expanded, as xdg-user-dirs writes the file.
std::filesystem::path FolderOfValue(std::string_view value, const std::filesystem::path& home) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
  value = value.substr(1, value.size() - 2);
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    text += value[i];
  }
  constexpr std::string_view kHome = "$HOME";
  if (text.starts_with(kHome) && (text.size() == kHome.size() || text[kHome.size()] == '/')) {
    if (home.empty()) return {};
    const std::string rest = text.substr(kHome.size());
    return rest.find_first_not_of('/') == std::string::npos ? home : home / rest.substr(1);
  }
  if (text.empty() || text.front() != '/') return {};
  return text;
}

std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::filesystem::path(home) : std::filesystem::path();
}

}  // namespace

std::filesystem::path UserFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;  // a relative one is to be ignored
  const std::filesystem::path home = Home();
  return home.empty() ? home : home / fallback;
}

std::filesystem::path PicturesFolderIn(std::string_view userDirs, const std::filesystem::path& home) {
  constexpr std::string_view kName = "XDG_PICTURES_DIR=";
  std::filesystem::path found;
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    const std::string_view line = Trimmed(userDirs.substr(0, end));
    // The file is shell: a later line wins.
    if (line.starts_with(kName)) found = FolderOfValue(Trimmed(line.substr(kName.size())), home);
    if (end == std::string_view::npos) break;
    userDirs.remove_prefix(end + 1);
  }
  return found;
}

std::filesystem::path PicturesFolder(const std::filesystem::path& fallback) {
  const std::filesystem::path config = UserFolder("XDG_CONFIG_HOME", ".config");
  if (config.empty()) return fallback;
  std::ifstream in(config / "user-dirs.dirs", std::ios::binary);
  if (!in) return fallback;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::filesystem::path pictures = PicturesFolderIn(text, Home());
  if (pictures.empty()) return fallback;
  // Made when the first screenshot is saved; a file in its way is no folder.
  std::error_code error;
  return std::filesystem::exists(pictures, error) && !std::filesystem::is_directory(pictures, error) ? fallback
                                                                                                     : pictures;
}

}  // namespace app
