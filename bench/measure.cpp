// Runs one command and prints what it cost, for bench/run.sh:
//   bench_measure [--limit SECONDS] COMMAND [ARGS...]
// prints "WALL_NS PEAK_KB VOLUNTARY_SWITCHES" on one line; its exit code is
// the command's (1 with a message when it cannot be started). The command's
// standard output goes to /dev/null, its standard error stays. A command
// still running after the limit is killed: "TIMEOUT" and exit code 124.
//   bench_measure --idle SECONDS PID
// prints the CPU time in ns the running process PID used over SECONDS (from
// the scheduler's counter, /proc/PID/schedstat) and its wake-ups (voluntary
// context switches of all its threads).
// The peak memory of a command counts this program's own as well (the
// kernel keeps the largest of the memories a process had before exec), so it
// uses the C library alone and is linked statically: a floor of a few
// hundred KB under every figure.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

volatile pid_t running = 0;
volatile sig_atomic_t timedOut = 0;

void KillOnAlarm(int) {
  timedOut = 1;
  if (running > 0) kill(running, SIGKILL);
}

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// CPU ns and voluntary switches summed over the threads of pid.
bool ThreadTotals(const char* pid, long long& cpuNs, long long& switches) {
  cpuNs = 0;
  switches = 0;
  char path[640];
  std::snprintf(path, sizeof path, "/proc/%s/task", pid);
  DIR* tasks = opendir(path);
  if (tasks == nullptr) return false;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::snprintf(path, sizeof path, "/proc/%s/task/%s/schedstat", pid, task->d_name);
    if (FILE* schedstat = std::fopen(path, "r")) {
      long long ran = 0;
      if (std::fscanf(schedstat, "%lld", &ran) == 1) cpuNs += ran;
      std::fclose(schedstat);
    }
    std::snprintf(path, sizeof path, "/proc/%s/task/%s/status", pid, task->d_name);
    if (FILE* status = std::fopen(path, "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "voluntary_ctxt_switches:", 24) == 0) switches += std::atoll(line + 24);
      }
      std::fclose(status);
    }
  }
  closedir(tasks);
  return true;
}

int Idle(const char* seconds, const char* pid) {
  long long cpuBefore = 0;
  long long switchesBefore = 0;
  long long cpuAfter = 0;
  long long switchesAfter = 0;
  if (!ThreadTotals(pid, cpuBefore, switchesBefore)) {
    std::fprintf(stderr, "bench_measure: no process %s\n", pid);
    return 1;
  }
  const double wait = std::atof(seconds);
  const auto whole = static_cast<time_t>(wait);
  timespec pause{whole, static_cast<long>((wait - static_cast<double>(whole)) * 1e9)};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  if (!ThreadTotals(pid, cpuAfter, switchesAfter)) {
    std::fprintf(stderr, "bench_measure: process %s ended while idle\n", pid);
    return 1;
  }
  std::printf("%lld %lld\n", cpuAfter - cpuBefore, switchesAfter - switchesBefore);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--idle") == 0) return Idle(argv[2], argv[3]);
  int first = 1;
  unsigned limit = 0;
  if (argc > 3 && std::strcmp(argv[1], "--limit") == 0) {
    limit = static_cast<unsigned>(std::atoi(argv[2]));
    first = 3;
  }
  if (argc <= first) {
    std::fputs("usage: bench_measure [--limit SECONDS] COMMAND [ARGS...] | bench_measure --idle SECONDS PID\n", stderr);
    return 2;
  }
  if (limit > 0) {
    struct sigaction alarmAction {};
    alarmAction.sa_handler = KillOnAlarm;
    sigaction(SIGALRM, &alarmAction, nullptr);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const long long start = NowNs();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[first], &actions, nullptr, argv + first, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    std::fprintf(stderr, "bench_measure: cannot start %s: %s\n", argv[first], std::strerror(failed));
    return 1;
  }
  running = pid;
  if (limit > 0) alarm(limit);
  int status = 0;
  rusage usage{};
  pid_t ended = 0;
  while ((ended = wait4(pid, &status, 0, &usage)) < 0 && errno == EINTR) {
  }
  const long long wall = NowNs() - start;
  if (ended != pid) {
    std::perror("bench_measure: wait4");
    return 1;
  }
  if (timedOut != 0) {
    std::puts("TIMEOUT");
    return 124;
  }
  std::printf("%lld %ld %ld\n", wall, usage.ru_maxrss, usage.ru_nvcsw);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "bench_measure: %s ended by signal %d\n", argv[first], WTERMSIG(status));
  return 1;
}
