/*
 * Gives the folder for the program's files: the one SetProgramFolder stored, or else the one the
 * executable is in.
 */
#include "scores/program_folder.h"

#include <cwchar>

#include "platform/api.h"

namespace {
std::wstring chosenFolder;
}

void ProgramFolder(wchar_t (&destination)[kMaxPath]) {
  wchar_t path[kMaxPath] = {};
  if (!chosenFolder.empty()) {
    chosenFolder.copy(path, kMaxPath - 1);
  } else {
    GetModuleFileNameW(nullptr, path, kMaxPath);
  }
  const wchar_t* separator = std::wcsrchr(path, L'/');
  if (separator == nullptr) return;
  std::wcsncpy(destination, path, static_cast<std::size_t>(separator - path + 1));
}

bool SetProgramFolder(const std::wstring& folder) {
  std::wstring withSeparator = folder;
  // ProgramFolder keeps the text up to the last slash, so "/a/b" without one added would give
  // "/a/".
  if (!withSeparator.empty() && withSeparator.back() != L'/') withSeparator += L'/';
  // Room must be left for a file name after the folder.
  if (withSeparator.size() >= kMaxPath - 16) return false;
  chosenFolder = withSeparator;
  return true;
}
