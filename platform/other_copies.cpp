// Windows of other processes: the lock holder's listener and the questions
// a copy that found the lock taken asks it, one request a connection.
#include "platform/other_copies.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/runtime/utf8.h"
#include "platform/window_manager.h"

namespace platform::others {
namespace {

namespace fs = std::filesystem;

// A request is three lines: the verb, then the class and the text, each "*"
// for any or "=" and the name in UTF-8. The answer is "yes" or "no".
constexpr std::size_t kMaxRequest = 1024;
constexpr char kFind[] = "find";
constexpr char kFront[] = "front";
constexpr char kFrontWithPopups[] = "front+popups";
constexpr char kYes[] = "yes";
constexpr char kNo[] = "no";
// Both sides answer at once; a peer that does not is dropped, so a stuck or
// hostile one holds nobody up for long.
constexpr int kPeerTimeoutMs = 2000;
constexpr int kRetryAfterErrorMs = 100;

struct WindowName {
  std::optional<std::wstring> className;
  std::optional<std::wstring> text;
};

struct TopLevel {
  std::wstring className;
  std::wstring text;
};

struct Forward {
  WindowName name;
  bool withPopups = false;
};

bool SameClass(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(x) == std::towlower(y);
         });
}

bool Matches(const TopLevel& window, const WindowName& name) {
  return (!name.className || SameClass(window.className, *name.className)) && (!name.text || window.text == *name.text);
}

std::string Field(LPCWSTR value) { return value == nullptr ? "*" : "=" + crt::ToUtf8(value); }

// Only well-formed UTF-8 without line breaks or NULs is a name.
std::optional<std::optional<std::wstring>> ParseField(std::string_view field) {
  if (field == "*") return std::optional<std::wstring>();
  if (field.empty() || field[0] != '=') return std::nullopt;
  const std::string_view bytes = field.substr(1);
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  std::wstring name = crt::FromUtf8(bytes);
  if (crt::ToUtf8(name) != bytes) return std::nullopt;
  return std::optional<std::wstring>(std::move(name));
}

struct Request {
  std::string verb;
  WindowName name;
};

std::optional<Request> ParseRequest(std::string_view text) {
  const std::size_t first = text.find('\n');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('\n', first + 1);
  if (second == std::string_view::npos || text.find('\n', second + 1) != std::string_view::npos) return std::nullopt;
  Request request;
  request.verb = std::string(text.substr(0, first));
  if (request.verb != kFind && request.verb != kFront && request.verb != kFrontWithPopups) return std::nullopt;
  auto className = ParseField(text.substr(first + 1, second - first - 1));
  auto windowText = ParseField(text.substr(second + 1));
  if (!className || !windowText) return std::nullopt;
  request.name = {std::move(*className), std::move(*windowText)};
  return request;
}

void SetTimeouts(int fd) {
  const timeval limit{kPeerTimeoutMs / 1000, (kPeerTimeoutMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

std::optional<ucred> PeerOf(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return std::nullopt;
  return peer;
}

// A socket's address. A path longer than an address holds is reached
// through its folder, held open: /proc/self/fd/N/name.
class Address {
 public:
  explicit Address(const fs::path& path) {
    std::string name = path.native();
    if (name.size() >= sizeof address_.sun_path) {
      folder_ = open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (folder_ < 0) return;
      name = "/proc/self/fd/" + std::to_string(folder_) + "/" + path.filename().native();
      if (name.size() >= sizeof address_.sun_path) return;
    }
    address_.sun_family = AF_UNIX;
    std::memcpy(address_.sun_path, name.c_str(), name.size() + 1);
    usable_ = true;
  }
  ~Address() {
    if (folder_ >= 0) close(folder_);
  }
  Address(const Address&) = delete;
  Address& operator=(const Address&) = delete;

  bool Usable() const { return usable_; }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t Size() const { return sizeof address_; }

 private:
  sockaddr_un address_{};
  int folder_ = -1;
  bool usable_ = false;
};

// A socket file of this user's, not a link.
bool IsOurSocket(const struct stat& info) { return S_ISSOCK(info.st_mode) && info.st_uid == geteuid(); }

// What the listeners and the thread running the windows share.
struct Shared {
  std::mutex lock;
  std::vector<TopLevel> windows;  // as the windows' thread last waited for input
  std::optional<Forward> wanted;
  Backend* waker = nullptr;
  std::atomic<int> listening{0};
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

std::string Answer(const Request& request) {
  Shared& s = TheShared();
  const std::lock_guard<std::mutex> hold(s.lock);
  bool found = false;
  for (const TopLevel& window : s.windows) found = found || Matches(window, request.name);
  if (!found) return kNo;
  if (request.verb != kFind) {
    s.wanted = Forward{request.name, request.verb == kFrontWithPopups};
    if (s.waker != nullptr) s.waker->Wake();
  }
  return kYes;
}

class Listener {
 public:
  Listener(int socket, int stopRead, int stopWrite, fs::path path, const struct stat& made)
      : socket_(socket), stopRead_(stopRead), stopWrite_(stopWrite), path_(std::move(path)), made_(made) {
    thread_ = new std::thread([this] { Run(); });
    ++TheShared().listening;
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  ~Listener() {
    // A forked child has the descriptors but not the thread: it leaves both.
    if (maker_ != getpid()) return;
    --TheShared().listening;
    const char stop = 0;
    while (write(stopWrite_, &stop, 1) < 0 && errno == EINTR) {
    }
    thread_->join();
    delete thread_;
    struct stat now {};
    if (lstat(path_.c_str(), &now) == 0 && now.st_dev == made_.st_dev && now.st_ino == made_.st_ino) {
      unlink(path_.c_str());
    }
    close(socket_);
    close(stopRead_);
    close(stopWrite_);
  }

 private:
  void Run() {
    // Signals go to the thread that runs the windows, never to this one.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
      pollfd watched[2] = {{socket_, POLLIN, 0}, {stopRead_, POLLIN, 0}};
      if (poll(watched, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents != 0) return;
      if ((watched[0].revents & (POLLERR | POLLNVAL)) != 0) return;
      const int peer = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) {
        // Out of descriptors, say: wait a little rather than spin, still stoppable.
        if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED) {
          pollfd stop{stopRead_, POLLIN, 0};
          if (poll(&stop, 1, kRetryAfterErrorMs) > 0) return;
        }
        continue;
      }
      Serve(peer);
      close(peer);
    }
  }

  static void Serve(int peer) {
    const std::optional<ucred> who = PeerOf(peer);
    if (!who || who->uid != geteuid()) return;
    SetTimeouts(peer);
    char buffer[kMaxRequest + 1];
    iovec part{buffer, sizeof buffer};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t size = recvmsg(peer, &message, 0);
    if (size <= 0 || static_cast<std::size_t>(size) > kMaxRequest || (message.msg_flags & MSG_TRUNC) != 0) return;
    const std::optional<Request> request = ParseRequest(std::string_view(buffer, static_cast<std::size_t>(size)));
    if (!request) return;  // not one of ours: no answer at all
    const std::string answer = Answer(*request);
    send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
  }

  int socket_;
  int stopRead_;
  int stopWrite_;
  fs::path path_;
  struct stat made_;
  pid_t maker_ = getpid();
  std::thread* thread_ = nullptr;
};

// The listeners by socket path; destroyed (and stopped) at exit.
std::map<fs::path, std::unique_ptr<Listener>>& Listeners() {
  static std::map<fs::path, std::unique_ptr<Listener>> listeners;
  return listeners;
}

void SayNotListening(const fs::path& path, const char* why) {
  std::fprintf(stderr, "trafikon: %s %s; a second copy cannot bring this one to the front\n", path.c_str(), why);
}

// Whether a process listens at address now (a socket left by a killed copy refuses).
bool SomeoneListens(const Address& address) {
  const int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  SetTimeouts(probe);
  const bool answered = connect(probe, address.Get(), address.Size()) == 0;
  close(probe);
  return answered;
}

bool answering = false;

// The holder FindWindowW asks, and the name it found there.
struct Holder {
  fs::path socket;
  WindowName found;
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

// Stands for the holder's window; never a live window of this process.
alignas(8) char holderWindow;

HWND HolderHandle() { return reinterpret_cast<HWND>(&holderWindow); }

// The holder's answer, or nullopt when there is none to ask: no socket of
// ours there, nobody listening, someone else's process, or this one.
std::optional<std::string> AskHolder(const std::string& request) {
  const fs::path& path = TheHolder().socket;
  struct stat info {};
  if (path.empty() || lstat(path.c_str(), &info) != 0 || !IsOurSocket(info)) return std::nullopt;
  const Address address(path);
  if (!address.Usable()) return std::nullopt;
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  SetTimeouts(fd);
  std::optional<std::string> answer;
  const std::optional<ucred> who =
      connect(fd, address.Get(), address.Size()) == 0 ? PeerOf(fd) : std::nullopt;
  if (who && who->uid == geteuid() && who->pid != getpid() &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buffer[16];
    const ssize_t size = recv(fd, buffer, sizeof buffer, 0);
    if (size > 0) answer = std::string(buffer, static_cast<std::size_t>(size));
  }
  close(fd);
  return answer;
}

std::string RequestText(const char* verb, const WindowName& name) {
  const auto field = [](const std::optional<std::wstring>& value) {
    return value ? Field(value->c_str()) : Field(nullptr);
  };
  return std::string(verb) + "\n" + field(name.className) + "\n" + field(name.text);
}

}  // namespace

fs::path SocketPathFor(const fs::path& lockFile) {
  fs::path socket = lockFile;
  socket.replace_extension(".sock");
  return socket;
}

void Listen(const fs::path& socketPath) {
  if (!answering) return;
  TheShared();  // made before the listeners, so that it outlives them at exit
  if (Listeners().count(socketPath) != 0) return;
  const Address address(socketPath);
  if (!address.Usable()) {
    SayNotListening(socketPath, "cannot be reached: its folder cannot be opened");
    return;
  }
  struct stat info {};
  if (lstat(socketPath.c_str(), &info) == 0) {
    if (!IsOurSocket(info)) {
      SayNotListening(socketPath, "is in the way and is no socket of this user's");
      return;
    }
    if (SomeoneListens(address)) {
      SayNotListening(socketPath, "is answered by another process");
      return;
    }
    unlink(socketPath.c_str());  // left by a copy that was killed: we hold the lock now
  }
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  int stop[2] = {-1, -1};
  const auto fail = [&](const char* what) {
    const int error = errno;
    if (fd >= 0) close(fd);
    if (stop[0] >= 0) close(stop[0]);
    if (stop[1] >= 0) close(stop[1]);
    const std::string why = std::string(what) + ": " + std::strerror(error);
    SayNotListening(socketPath, why.c_str());
  };
  if (fd < 0) return fail("cannot have a socket");
  // The file bind makes takes the socket's own mode (Linux), so the umask,
  // which other threads share, is left alone.
  fchmod(fd, 0600);
  if (bind(fd, address.Get(), address.Size()) != 0) return fail("cannot be made");
  struct stat made {};
  if (lstat(socketPath.c_str(), &made) != 0 || listen(fd, 8) != 0) {
    unlink(socketPath.c_str());
    return fail("cannot be listened on");
  }
  if (pipe2(stop, O_CLOEXEC) != 0) {
    unlink(socketPath.c_str());
    return fail("cannot be listened on");
  }
  try {
    Listeners().emplace(socketPath, std::make_unique<Listener>(fd, stop[0], stop[1], socketPath, made));
  } catch (const std::system_error& error) {
    unlink(socketPath.c_str());
    errno = error.code().value();
    fail("cannot be listened on");  // no thread to be had
  }
}

void StopListening(const fs::path& socketPath) { Listeners().erase(socketPath); }

void NoteHolder(const fs::path& socketPath) { TheHolder() = Holder{socketPath, {}}; }

HWND FindWindowOfHolder(LPCWSTR className, LPCWSTR text) {
  WindowName name;
  if (className != nullptr) name.className = className;
  if (text != nullptr) name.text = text;
  if (AskHolder(RequestText(kFind, name)) != kYes) return nullptr;
  TheHolder().found = std::move(name);
  return HolderHandle();
}

bool IsHolderWindow(HWND window) { return window == HolderHandle(); }

bool BringHolderWindowForward(bool withPopups) {
  return AskHolder(RequestText(withPopups ? kFrontWithPopups : kFront, TheHolder().found)) == kYes;
}

bool ServeOtherCopies() {
  Shared& s = TheShared();
  if (s.listening.load() == 0) return false;
  const std::vector<HWND>& topLevel = wm::LayerState().topLevel;
  std::optional<Forward> wanted;
  {
    const std::lock_guard<std::mutex> hold(s.lock);
    // Rebuilt only when a window came, went or was renamed.
    bool same = s.windows.size() == topLevel.size();
    for (std::size_t i = 0; same && i < topLevel.size(); ++i) {
      same = s.windows[i].className == topLevel[i]->className && s.windows[i].text == topLevel[i]->text;
    }
    if (!same) {
      s.windows.clear();
      for (HWND window : topLevel) s.windows.push_back({window->className, window->text});
    }
    wanted.swap(s.wanted);
  }
  if (!wanted) return false;
  const HWND target = FindWindowW(wanted->name.className ? wanted->name.className->c_str() : nullptr,
                                  wanted->name.text ? wanted->name.text->c_str() : nullptr);
  if (target == nullptr || IsHolderWindow(target)) return false;  // gone since it was asked for
  const auto bits = reinterpret_cast<std::uintptr_t>(target) | (wanted->withPopups ? 1u : 0u);
  SetForegroundWindow(reinterpret_cast<HWND>(bits));
  CurrentBackend().BringToFront();
  return true;
}

void SetWaker(Backend* backend) {
  Shared& s = TheShared();
  const std::lock_guard<std::mutex> hold(s.lock);
  s.waker = backend;
}

}  // namespace platform::others

namespace platform {
void AnswerOtherCopies(bool on) { others::answering = on; }
}  // namespace platform
