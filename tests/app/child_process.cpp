/*
 * Starts a program with posix_spawn, its three standard streams opened on files, and learns its
 * end by polling waitpid. RunCommand writes the input file, builds a ChildProcess, waits, kills a
 * child that is late, and reads the output files once the child's scope is over. The state they
 * share is code_: it stays empty until the child is reaped, and from then on pid_ must not be
 * signalled or waited for, because the system may give that number to another process.
 */
#include "tests/app/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "tests/app/run_trafikon.h"

extern char** environ;

namespace {

// Filters the inherited entries first and then appends `set` whole, so an old value never stands
// beside its replacement: with HOME=/a inherited and HOME=/b in `set`, only HOME=/b is passed on.
// A name in both lists ends up set, because `unset` is applied to the inherited entries alone.
std::vector<std::string> Environment(const ChildOptions& options) {
  std::vector<std::string> result;
  auto replaced = [&options](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    for (const auto& u : options.unset) {
      if (u == name) return true;
    }
    for (const auto& s : options.set) {
      if (s.substr(0, s.find('=')) == name) return true;
    }
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e) {
    if (!replaced(*e)) result.emplace_back(*e);
  }
  result.insert(result.end(), options.set.begin(), options.set.end());
  return result;
}

// The pointers lead into the strings of `texts`, which must outlive them and stay unchanged. The
// closing null is how posix_spawn finds the end of each list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env = Environment(options);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, options.stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, options.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, options.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // posix_spawn, not fork: the tests start children from many threads at once.
  const int error = posix_spawn(&pid_, args[0].c_str(), &files, nullptr, Pointers(args).data(), Pointers(env).data());
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(error));
}

ChildProcess::~ChildProcess() {
  if (!code_) {
    Kill();
    Wait(std::chrono::hours(1));
  }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds within) {
  if (code_) return code_;
  const auto deadline = std::chrono::steady_clock::now() + within;
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // A child ended by SIGKILL, signal 9, is reported as 137.
      code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return code_;
    }
    // Tested after waitpid, so even a wait of zero looks at the child once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(pause);
    // Doubles from 0.2 ms and stops growing at 12.8 ms, so short runs are noticed quickly and long
    // ones cost little.
    if (pause < std::chrono::milliseconds(10)) pause *= 2;
  }
}

void ChildProcess::Kill() {
  if (!code_) kill(pid_, SIGKILL);
}

CommandRun RunCommand(const std::vector<std::string>& argv, const ChildOptions& options, const std::string& stdinText,
                      std::chrono::milliseconds deadline) {
  TempFolder io;
  WriteFile(io.File("in"), stdinText);
  ChildOptions withFiles = options;
  withFiles.stdinFile = io.File("in");
  withFiles.outFile = io.File("out");
  withFiles.errFile = io.File("err");
  CommandRun run;
  {
    ChildProcess child(argv, withFiles);
    std::optional<int> code = child.Wait(deadline);
    if (!code) {
      run.timedOut = true;
      child.Kill();
      code = child.Wait(std::chrono::seconds(10));
    }
    // Stays at -1 when the killed child could not be reaped within the ten seconds either.
    run.exitCode = code.value_or(-1);
  }
  run.out = ReadFile(io.File("out"));
  run.err = ReadFile(io.File("err"));
  return run;
}
