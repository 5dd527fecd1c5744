/*
 * Runs the trafikon binary as a child process for tests, with helpers for files, temporary folders
 * and environment variables. A live copy gets its input through a pipe and writes to two temporary
 * files, which the test may read while it runs. A positive pid_ means a child not yet reaped;
 * whichever wait reaps it sets pid_ to -1, so that no later call uses a number the system may have
 * given away again.
 */
#include "tests/app/run_trafikon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// The strings are copied because execv takes pointers to writable characters, and the list is
// built before fork so that the child allocates nothing.
pid_t Start(const std::vector<std::string>& args, int stdinFd, const std::string& outFile, const std::string& errFile) {
  std::vector<char*> argv;
  std::string binary = TRAFIKON_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // dup2 clears close-on-exec on the new descriptor, so standard input survives execv while the
    // pipe's own ends close.
    dup2(stdinFd, 0);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) throw std::runtime_error("fork failed");
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal gives 128 plus its number: SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // Copied before setenv, which may invalidate getenv's pointer; old_ stays empty if the variable
  // was unset.
  if (const char* old = std::getenv(name)) old_ = old;
  value != nullptr ? setenv(name, value, 1) : unsetenv(name);
}

ScopedEnv::~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trafikon-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ProgramRun RunTrafikon(const std::vector<std::string>& args, const std::string& stdinText) {
  std::vector<std::string> argv = {TRAFIKON_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, {}, stdinText);
}

LiveTrafikon::LiveTrafikon(const std::vector<std::string>& args) {
  int fds[2];
  // Close-on-exec, so that no child (this copy or a later one) keeps the
  // writing end open and the copy always sees the end of its input.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  char pattern[] = "/tmp/trafikon-live-XXXXXX";
  const int fd = mkstemp(pattern);
  close(fd);
  outFile_ = pattern;
  char errPattern[] = "/tmp/trafikon-live-err-XXXXXX";
  close(mkstemp(errPattern));
  errFile_ = errPattern;
  pid_ = Start(args, fds[0], outFile_, errFile_);
  close(fds[0]);
  input_ = fds[1];
}

LiveTrafikon::~LiveTrafikon() {
  if (pid_ > 0) CloseAndWait();
  unlink(outFile_.c_str());
  unlink(errFile_.c_str());
}

std::string LiveTrafikon::Output() const { return ReadFile(outFile_); }
std::string LiveTrafikon::Errors() const { return ReadFile(errFile_); }

int LiveTrafikon::KillAndWait() {
  // Without the check, a pid_ of -1 would make kill signal every process this user may signal.
  if (pid_ > 0) kill(pid_, SIGKILL);
  return CloseAndWait();
}

void LiveTrafikon::Send(const std::string& lines) {
  if (write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) {
    throw std::runtime_error("write to the program failed");
  }
}

bool LiveTrafikon::WaitForOutput(const std::string& text) {
  // Bounded: a program that never shows the text fails the test, not hangs it.
  for (int i = 0; i < 600; ++i) {
    if (ReadFile(outFile_).find(text) != std::string::npos) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      pid_ = -1;
      // The program may have written the text after the read above and then ended, so its finished
      // output is read once more.
      return ReadFile(outFile_).find(text) != std::string::npos;
    }
    // 600 rounds of 50 ms wait about 30 seconds in all.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int LiveTrafikon::CloseAndWait() {
  // Closing comes before the wait, since a copy still reading its input might otherwise never end.
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (pid_ <= 0) return exitCode_;
  const int code = Wait(pid_);
  pid_ = -1;
  return code;
}
