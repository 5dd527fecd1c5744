// Where the program's own files (scores, sounds) live: the executable's
// folder, or the one the program chose instead.
#pragma once

#include <filesystem>

namespace platform {

inline constexpr int kMaxPath = 260;  // terminator included

// The folder of the running executable with its trailing '/', or the folder
// chosen with SetProgramFolder. The destination must be zero-filled; with no
// separator in the path it is left empty (files are then looked for by their
// bare names). Bytes of the folder's name that are not UTF-8 are kept as
// crt::WidePath keeps them.
void ProgramFolder(wchar_t (&destination)[kMaxPath]);

// The same folder as bytes, as the file system names it; empty when there is
// no separator.
std::filesystem::path ProgramFolderPath();

// Whether a path of this folder leaves room for a file name after it.
bool LeavesRoomForAFileName(const std::filesystem::path& folder);

// Chooses another folder (a trailing '/' is added when missing); empty goes
// back to the executable's folder. A folder too long for a path is refused
// (false) and changes nothing.
bool SetProgramFolder(const std::filesystem::path& folder);

}  // namespace platform
