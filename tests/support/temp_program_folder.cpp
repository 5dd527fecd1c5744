/*
 * Creates a uniquely named folder and points the program folder, score folder and lock folder at
 * it, then clears all three and deletes it on destruction. These settings are global to the
 * process, so two live objects would overwrite each other's.
 */
#include "tests/support/temp_program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/layer.h"
#include "platform/program_folder.h"
#include "scores/high_scores.h"

TempProgramFolder::TempProgramFolder() : TempProgramFolder(std::filesystem::temp_directory_path()) {}

TempProgramFolder::TempProgramFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "trafikon-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
  if (!platform::SetProgramFolder(path_)) throw std::runtime_error("temporary folder path too long");
  scores::SetScoreFolder(path_);
  platform::SetLockFolder(path_);
}

TempProgramFolder::~TempProgramFolder() {
  platform::SetProgramFolder("");
  scores::SetScoreFolder("");
  platform::SetLockFolder({});
  // With an error code remove_all reports a failed deletion instead of throwing, which in a
  // destructor would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempProgramFolder::Read(const std::string& fileName) const {
  std::ifstream in(path_ / fileName, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempProgramFolder::Has(const std::string& fileName) const { return std::filesystem::exists(path_ / fileName); }

std::filesystem::path MemoryBackedTempFolder() {
  const std::filesystem::path memory = "/dev/shm";
  std::error_code error;
  // Making a folder inside needs both write and search permission, so a directory lacking either
  // falls through to the temporary folder.
  if (std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK | X_OK) == 0) return memory;
  return std::filesystem::temp_directory_path();
}
