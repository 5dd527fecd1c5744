// The holder of a named mutex answering other copies on its socket: which
// requests it answers, bringing a window forward at the next wait, and what
// it does with whatever lies where its socket goes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/other_copies.h"
#include "tests/platform/test_windows.h"
#include "tests/support/recording_backend.h"

namespace {

namespace fs = std::filesystem;

sockaddr_un AddressOf(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts out zeroed and the copy stops one byte short of the array, so the path
  // always ends in a NUL.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// What the socket at path answers to request, as another copy would ask it;
// nullopt when it cannot be reached or closes without an answer.
std::optional<std::string> Ask(const fs::path& path, const std::string& request) {
  // SOCK_SEQPACKET keeps message borders, so one send is one whole request and one recv is one
  // whole answer. The recv blocks the calling thread, so when a test asks from inside its own
  // message loop, the answer has to come from another thread.
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  std::optional<std::string> answer;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buffer[64];
    const ssize_t size = recv(fd, buffer, sizeof buffer, 0);
    if (size > 0) answer = std::string(buffer, static_cast<std::size_t>(size));
  }
  close(fd);
  return answer;
}

class OtherCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so it needs a string of our own that
    // can be changed.
    std::string pattern = (fs::temp_directory_path() / "trafikon-copies-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    platform::SetLockFolder(folder_);
    platform::SetMutexNamespace(L"other-copies-test");
    platform::AnswerOtherCopies(true);
    FreshBackend();
  }
  void TearDown() override {
    // The platform was given a plain pointer to backend_, so it is cleared before the fixture
    // destroys the object.
    platform::SetBackend(nullptr);
    platform::ResetWindowManager();
    testwin::Reset();
    platform::SetMutexNamespace(L"");
    platform::SetLockFolder({});
    platform::AnswerOtherCopies(false);
    EXPECT_TRUE(fs::is_empty(folder_)) << "a lock or a socket was left behind";
    fs::remove_all(folder_);
  }

  // Where the socket of mutex "HelloApp" goes.
  fs::path SocketPath() {
    // The mutex is held just long enough for its lock file to appear. The socket path is worked
    // out from that file's name, and closing the handle leaves no copy holding the mutex when the
    // test proper begins.
    HANDLE probe = CreateMutexW(nullptr, FALSE, L"HelloApp");
    fs::path lock;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().extension() == ".lock") lock = entry.path();
    }
    CloseHandle(probe);
    return platform::others::SocketPathFor(lock);
  }

  // Runs the windows until the input ends; during the first wait for input
  // (the windows are known to the listener by then) whileWaiting runs, and
  // one more key comes after it.
  void RunOnce(const std::function<void()>& whileWaiting) {
    bool asked = false;
    backend_->SetStarvedHandler([&] {
      // The handler may be called again after the extra key is used up. It then adds nothing, so
      // the input ends and the loop returns.
      if (asked) return;
      asked = true;
      whileWaiting();
      // The extra key makes the program go round its loop once more and wait again, and that
      // second wait is where a requested window comes forward.
      backend_->Append(platform::InputEvent::Down(platform::Key::Digit5));
    });
    testwin::RunMessageLoop();
  }

  // A headless backend whose input has not ended yet.
  void FreshBackend() {
    backend_ = std::make_unique<headless::RecordingBackend>();
    platform::SetBackend(backend_.get());
    backend_->SetBroughtToFrontHandler([this] { ++broughtToFront_; });
    broughtToFront_ = 0;
  }

  fs::path folder_;
  std::unique_ptr<headless::RecordingBackend> backend_;
  int broughtToFront_ = 0;
};

TEST_F(OtherCopies, OnlyAWellFormedRequestIsAnswered) {
  const fs::path socket = SocketPath();
  HANDLE held = CreateMutexW(nullptr, FALSE, L"HelloApp");
  testwin::MakeWindow("main");
  struct Row {
    const char* what;
    std::string request;
    std::optional<std::string> answer;
  };
  // A request is a verb, a class and a text on three lines, where "=" marks a name to match and
  // "*" accepts any. A well-formed request gets "yes" or "no"; a malformed one gets no answer at
  // all, seen here as nullopt. The row with the NUL gives its length, 23, because the string would
  // otherwise end at the NUL.
  const std::vector<Row> rows = {
      {"a window of that class and text", "find\n=TestWindow\n=main", "yes"},
      {"class names are compared without case", "find\n=testwindow\n=main", "yes"},
      {"any class", "find\n*\n=main", "yes"},
      {"any window at all", "find\n*\n*", "yes"},
      {"texts are compared exactly", "find\n=TestWindow\n=Main", "no"},
      {"no such window to bring forward", "front+popups\n=TestWindow\n=nobody", "no"},
      {"nothing", "", std::nullopt},
      {"a verb alone", "find", std::nullopt},
      {"no text", "find\n=TestWindow", std::nullopt},
      {"a line too many", "find\n=TestWindow\n=main\n", std::nullopt},
      {"an unknown verb", "raise\n=TestWindow\n=main", std::nullopt},
      {"a name without its mark", "find\nTestWindow\n=main", std::nullopt},
      {"bytes that are no UTF-8", "find\n=Test\xff\xfeWindow\n=main", std::nullopt},
      {"a NUL inside a name", std::string("find\n=Test\0Window\n=main", 23), std::nullopt},
      {"far too long", "find\n=TestWindow\n=" + std::string(5000, 'a'), std::nullopt},
  };
  RunOnce([&] {
    for (const Row& row : rows) EXPECT_EQ(Ask(socket, row.request), row.answer) << row.what;
  });
  // The one "front+popups" request among the rows names a window that does not exist, so even a
  // well-formed request must not raise anything then.
  EXPECT_EQ(broughtToFront_, 0) << "nothing asked for the front of a window that is there";
  CloseHandle(held);
}

TEST_F(OtherCopies, AWindowAskedForComesForwardAtTheNextWait) {
  const fs::path socket = SocketPath();
  struct Row {
    const char* verb;
    const char* foremost;  // after the request was served
  };
  // With "front+popups" the screen owned by main ends up foremost; with "front" it is main itself.
  // Both start below "other", so each must really move.
  for (const Row& row : {Row{"front+popups", "screen"}, Row{"front", "main"}}) {
    HANDLE held = CreateMutexW(nullptr, FALSE, L"HelloApp");
    HWND main = testwin::MakeWindow("main");
    testwin::MakeOwned("screen", main);
    testwin::MakeWindow("other");  // on top of both
    RunOnce([&] {
      EXPECT_EQ(Ask(socket, std::string(row.verb) + "\n=TestWindow\n=main"), "yes") << row.verb;
      // The "yes" has already arrived at this point, so the answer promises the move and does not
      // wait for it.
      EXPECT_EQ(testwin::NameOf(GetActiveWindow()), "other") << "nothing moves until the program waits again";
    });
    EXPECT_EQ(testwin::NameOf(GetActiveWindow()), row.foremost) << row.verb;
    EXPECT_EQ(broughtToFront_, 1) << row.verb;
    CloseHandle(held);
    platform::ResetWindowManager();
    testwin::Reset();
    FreshBackend();
  }
}

// A socket left where nobody listens any more, as a killed copy leaves it.
void LeaveDeadSocket(const fs::path& path) {
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
  const sockaddr_un address = AddressOf(path);
  // Binding creates the socket file, and closing the descriptor does not remove it. What stays is
  // a file that refuses connections.
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

TEST_F(OtherCopies, WhatLiesWhereTheSocketGoesIsReplacedOnlyWhenItIsAStaleSocketOfOurs) {
  const fs::path socket = SocketPath();
  int listening = -1;  // a socket that still answers
  struct Row {
    const char* what;
    std::function<void()> prepare;
    bool replaced;
    bool needsRoot = false;
  };
  // Just the first row may be replaced. The link points to a dead socket, so following it would
  // wrongly find something that can be replaced, and the last row is a real socket of this user
  // that must stay because it still accepts connections.
  const std::vector<Row> rows = {
      {"a socket of a copy that was killed", [&] { LeaveDeadSocket(socket); }, true},
      {"a plain file", [&] { std::ofstream(socket) << "keep"; }, false},
      {"a folder", [&] { fs::create_directory(socket); }, false},
      {"a link to a socket elsewhere",
       [&] {
         LeaveDeadSocket(folder_ / "elsewhere");
         fs::create_symlink(folder_ / "elsewhere", socket);
       },
       false},
      {"someone else's socket",
       [&] {
         LeaveDeadSocket(socket);
         ASSERT_EQ(chown(socket.c_str(), 65534, 65534), 0);
       },
       false, true},
      {"a socket that someone still listens on",
       [&] {
         // The local path is also called socket, so the system call needs the leading colons.
         listening = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
         const sockaddr_un address = AddressOf(socket);
         ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ASSERT_EQ(listen(listening, 4), 0);
       },
       false},
  };
  for (const Row& row : rows) {
    if (row.needsRoot && geteuid() != 0) continue;  // only root can give a socket away
    row.prepare();
    // lstat looks at the link itself and not at its target, so a link that was swapped for a
    // socket would show up.
    struct stat before {};
    ASSERT_EQ(lstat(socket.c_str(), &before), 0) << row.what;
    // The output is captured around CreateMutexW alone, which shows that the complaint comes when
    // the lock is taken and not when a second copy asks.
    testing::internal::CaptureStderr();
    HANDLE held = CreateMutexW(nullptr, FALSE, L"HelloApp");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << row.what << ": the lock is taken whatever lies beside it";
    testwin::MakeWindow("main");
    struct stat after {};
    ASSERT_EQ(lstat(socket.c_str(), &after), 0) << row.what;
    if (row.replaced) {
      EXPECT_EQ(said, "") << row.what;
      EXPECT_TRUE(S_ISSOCK(after.st_mode)) << row.what;
      RunOnce([&] { EXPECT_EQ(Ask(socket, "find\n=TestWindow\n=main"), "yes") << row.what; });
    } else {
      EXPECT_EQ(said, "trafikon: " + socket.string() +
                          (row.what == std::string("a socket that someone still listens on")
                               ? " is answered by another process"
                               : " is in the way and is no socket of this user's") +
                          "; a second copy cannot bring this one to the front\n")
          << row.what;
      // The same inode and mode as before show that the entry was neither deleted and made again
      // nor changed in kind or permissions.
      EXPECT_EQ(after.st_ino, before.st_ino) << row.what << ": left as it was";
      EXPECT_EQ(after.st_mode, before.st_mode) << row.what;
    }
    CloseHandle(held);
    if (row.replaced) {
      EXPECT_FALSE(fs::exists(socket)) << row.what << ": removed with the lock";
    }
    platform::ResetWindowManager();
    testwin::Reset();
    FreshBackend();
    if (listening >= 0) close(listening);
    listening = -1;
    std::error_code ignored;
    // The entry may be a file, a folder, a link or already gone, so it is removed whatever it is
    // and errors are ignored. The next row needs the place free, and TearDown expects an empty
    // folder.
    fs::remove_all(socket, ignored);
    fs::remove(folder_ / "elsewhere", ignored);
  }
}

}  // namespace
