// Another program run from a test: its own environment, its output in files,
// waited for with a deadline and killed when it overstays.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ChildOptions {
  std::vector<std::string> set;    // NAME=value, added or replacing
  std::vector<std::string> unset;  // names taken out of the environment
  std::string stdinFile = "/dev/null";
  std::string outFile = "/dev/null";
  std::string errFile = "/dev/null";
};

class ChildProcess {
 public:
  // argv[0] is a path; throws when the program cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options);
  ~ChildProcess();  // a child still running is killed and reaped
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit code (128 + the signal for a killed child); nullopt while it still
  // runs after `within`.
  std::optional<int> Wait(std::chrono::milliseconds within);
  void Kill();  // SIGKILL; Wait reaps it

 private:
  pid_t pid_ = -1;
  std::optional<int> code_;
};

struct CommandRun {
  int exitCode = -1;
  bool timedOut = false;  // killed after the deadline
  std::string out;
  std::string err;
};

// Runs argv to its end (or for at most `deadline`) with stdinText as its input.
CommandRun RunCommand(const std::vector<std::string>& argv, const ChildOptions& options = {},
                      const std::string& stdinText = "", std::chrono::milliseconds deadline = std::chrono::seconds(60));
