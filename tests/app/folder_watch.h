// The files created in and renamed into one folder, as the kernel reports
// them (inotify): tells whether a program was killed half-way through a save.
#pragma once

#include <chrono>
#include <string>

class FolderWatch {
 public:
  // Throws when the folder cannot be watched.
  explicit FolderWatch(const std::string& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Takes the reports so far (waiting up to `within` for the first one).
  void Take(std::chrono::microseconds within = {});
  // Files created beside `kept` (a save writing its new content), and files
  // renamed onto `kept` (a save finished), in what was taken so far.
  int Created() const { return created_; }
  int Replaced() const { return replaced_; }
  void Forget() { created_ = replaced_ = 0; }
  void Keep(const std::string& name) { kept_ = name; }

 private:
  int fd_ = -1;
  std::string kept_;
  int created_ = 0;
  int replaced_ = 0;
};
