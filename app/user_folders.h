// The user's folders as the XDG base directories name them, and the
// pictures folder as xdg-user-dir finds it, without running a program.
#pragma once

#include <filesystem>
#include <string_view>

namespace app {

// $VARIABLE when it is an absolute path, else $HOME/fallback; empty when
// neither is known.
std::filesystem::path UserFolder(const char* variable, const char* fallback);

// XDG_PICTURES_DIR of a user-dirs.dirs text ("$HOME/Pictures" or an absolute
// path, in double quotes); empty when it names none.
std::filesystem::path PicturesFolderIn(std::string_view userDirs, const std::filesystem::path& home);

// The pictures folder of $XDG_CONFIG_HOME/user-dirs.dirs (perhaps not made
// yet); else `fallback`.
std::filesystem::path PicturesFolder(const std::filesystem::path& fallback);

}  // namespace app
