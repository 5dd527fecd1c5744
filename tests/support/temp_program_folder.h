// A fresh, empty folder that stands in for the program's folder while alive,
// so that tests read and write the score file (and keep their locks) there;
// removed afterwards.
#pragma once

#include <filesystem>
#include <string>

class TempProgramFolder {
 public:
  TempProgramFolder();
  // Made inside parent instead of the system's temporary folder.
  explicit TempProgramFolder(const std::filesystem::path& parent);
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The whole content of a file in the folder; empty when it does not exist.
  std::string Read(const std::string& fileName) const;
  bool Has(const std::string& fileName) const;

 private:
  std::filesystem::path path_;
};

// /dev/shm when there is one, else the system's temporary folder: saving the
// scores syncs the file, which costs nothing in memory.
std::filesystem::path MemoryBackedTempFolder();
