// The named mutex: an flock()ed file in the lock folder, removed by its holder,
// who answers other copies on a socket beside it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/other_copies.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOpenAttempts = 8;

struct MutexFile {
  int fd = -1;
  fs::path path;
  bool holder = false;  // only the holder removes the file
};

// A folder made for this process alone when the program chose none; removed
// at exit by the process that made it (not by a forked child).
struct OwnFolder {
  fs::path path;
  pid_t maker = 0;
  ~OwnFolder() {
    if (path.empty() || maker != getpid()) return;
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// A mutex handle is a serial number, never given out again, so that a handle
// kept after CloseHandle cannot close a newer mutex.
struct MutexTable {
  std::unordered_map<std::uintptr_t, MutexFile> files;
  std::uintptr_t last = 0;
  std::wstring space;
  fs::path folder;
  OwnFolder own;
  // Locks still held at exit are released and their files removed.
  ~MutexTable() {
    for (auto& [id, file] : files) {
      if (file.holder) unlink(file.path.c_str());
      close(file.fd);
    }
  }
};

MutexTable& Mutexes() {
  static MutexTable table;
  return table;
}

const fs::path& LockFolder() {
  MutexTable& table = Mutexes();
  if (!table.folder.empty()) return table.folder;
  if (table.own.path.empty()) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "trafikon-locks-XXXXXX").string();
    if (!error && mkdtemp(pattern.data()) != nullptr) {
      table.own.path = pattern;
      table.own.maker = getpid();
    }
  }
  return table.own.path;
}

// A stable hash (FNV-1a), so that copies built apart still meet on one name.
std::uint64_t NameKey(std::wstring_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : text) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (static_cast<std::uint32_t>(c) >> shift) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

fs::path LockPath(std::wstring_view name) {
  const std::uint64_t key = NameKey(Mutexes().space + L'\n' + std::wstring(name));
  // The key in 16 hex digits, written here rather than by snprintf, whose
  // code a start-up would otherwise read in.
  std::string file = "trafikon-0000000000000000.lock";
  for (int digit = 0; digit < 16; ++digit) file[9 + 15 - digit] = "0123456789abcdef"[(key >> (4 * digit)) & 0xF];
  return LockFolder() / file;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the lock file without following a link, and only as a plain file of
// our own: whoever else can write the folder can neither redirect the lock
// nor hold it for us. -1 with the error set when refused.
int OpenLockFile(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

}  // namespace

namespace platform {
void SetMutexNamespace(std::wstring space) { Mutexes().space = std::move(space); }
void SetLockFolder(std::filesystem::path folder) { Mutexes().folder = std::move(folder); }
}  // namespace platform

HANDLE CreateMutexW(void*, BOOL, LPCWSTR name) {
  if (name == nullptr || name[0] == L'\0' || LockFolder().empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const fs::path path = LockPath(name);
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const int fd = OpenLockFile(path);
    if (fd < 0) {
      SetLastError(errno == EACCES || errno == ELOOP || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // Locks belong to the open file, so a second open in this process collides too.
    const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0;
    struct stat opened {};
    struct stat atPath {};
    // A holder that was ending may have removed the file after we opened it:
    // a lock on a removed file keeps nobody out, so open the path again.
    if (!taken && (fstat(fd, &opened) != 0 || lstat(path.c_str(), &atPath) != 0 || !SameFile(opened, atPath))) {
      close(fd);
      continue;
    }
    const std::uintptr_t id = ++Mutexes().last;
    Mutexes().files.emplace(id, MutexFile{fd, path, !taken});
    // The holder answers other copies beside its lock; they may ask it.
    if (taken) {
      platform::others::NoteHolder(platform::others::SocketPathFor(path));
    } else {
      platform::others::Listen(platform::others::SocketPathFor(path));
    }
    SetLastError(taken ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return reinterpret_cast<HANDLE>(id);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

BOOL CloseHandle(HANDLE handle) {
  auto& files = Mutexes().files;
  const auto found = files.find(reinterpret_cast<std::uintptr_t>(handle));
  if (found == files.end()) return FALSE;
  // Removed while still locked, so that nobody takes a lock on a file that is going.
  if (found->second.holder) {
    platform::others::StopListening(platform::others::SocketPathFor(found->second.path));
    unlink(found->second.path.c_str());
  }
  close(found->second.fd);
  files.erase(found);
  return TRUE;
}
