// Runs the built trafikon program, as a player's shell would.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/app/child_process.h"

using ProgramRun = CommandRun;

// Runs to the end (killed after a minute); stdinText is its standard input.
ProgramRun RunTrafikon(const std::vector<std::string>& args, const std::string& stdinText = "");

// A copy that keeps running while its standard input stays open.
class LiveTrafikon {
 public:
  explicit LiveTrafikon(const std::vector<std::string>& args);
  ~LiveTrafikon();
  LiveTrafikon(const LiveTrafikon&) = delete;
  LiveTrafikon& operator=(const LiveTrafikon&) = delete;
  void Send(const std::string& lines);
  // Waits until its standard output holds text, or it has ended.
  bool WaitForOutput(const std::string& text);
  int CloseAndWait();  // ends its input; its exit code
  int KillAndWait();   // SIGKILL, as a crash or the OOM killer ends it; its exit code
  std::string Output() const;
  std::string Errors() const;  // its standard error so far

 private:
  pid_t pid_ = -1;
  int exitCode_ = 0;
  int input_ = -1;
  std::string outFile_;
  std::string errFile_;
};

// Sets (or, for null, removes) a variable of the environment the copies a
// test starts inherit, until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh empty folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
