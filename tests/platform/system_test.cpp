// Named mutexes, sounds, the string table and dialog templates.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/resource_registry.h"
#include "tests/support/recording_backend.h"

namespace {

// Tests named mutexes through real lock files in a temporary folder made for each test, then
// sounds and resources through objects registered with the layer. A mutex test reads GetLastError
// straight after CreateMutexW, since a valid handle alone does not tell a new mutex from one
// found. Handles have to be closed before a test ends because TearDown expects an empty folder.
// The sound and resource tests register local objects and unregister them before they go out of
// scope.
class NamedMutex : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the folder's name is
    // known only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "trafikon-locks-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    platform::SetLockFolder(folder_);
    platform::SetMutexNamespace(L"system-test");
  }
  void TearDown() override {
    platform::SetMutexNamespace(L"");
    platform::SetLockFolder({});
    // Has to come before remove_all, which would delete the evidence.
    EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "a lock file or its socket was left behind";
    std::filesystem::remove_all(folder_);
  }
  // The lock files (each holder's socket lies beside its lock).
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      // Sockets are skipped, so the count is one per mutex held.
      if (entry.path().extension() == ".lock") files.push_back(entry.path());
    }
    return files;
  }
  std::filesystem::path folder_;
};

TEST_F(NamedMutex, ASecondCreationFindsTheFirstUntilItIsClosed) {
  HANDLE first = CreateMutexW(nullptr, FALSE, L"HelloApp");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // Finding an existing mutex still yields a handle of its own, which must be closed as well.
  HANDLE second = CreateMutexW(nullptr, FALSE, L"HelloApp");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(CloseHandle(second), TRUE);
  EXPECT_EQ(CloseHandle(first), TRUE);
  // With both handles closed the name is free, so this creation counts as the first again.
  HANDLE third = CreateMutexW(nullptr, FALSE, L"HelloApp");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(third);
  EXPECT_EQ(CloseHandle(third), FALSE) << "a closed handle is refused";
}

TEST_F(NamedMutex, AClosedHandleNeverClosesALaterMutex) {
  HANDLE closed = CreateMutexW(nullptr, FALSE, L"First");
  ASSERT_EQ(CloseHandle(closed), TRUE);
  HANDLE later = CreateMutexW(nullptr, FALSE, L"HelloApp");
  // Handle values must not be reused at once, or the stale one would close the later mutex below.
  EXPECT_NE(later, closed);
  EXPECT_EQ(CloseHandle(closed), FALSE);
  HANDLE probe = CreateMutexW(nullptr, FALSE, L"HelloApp");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS) << "the later mutex is still held";
  CloseHandle(probe);
  CloseHandle(later);
}

TEST_F(NamedMutex, NamesAndNamespacesKeepMutexesApart) {
  HANDLE held = CreateMutexW(nullptr, FALSE, L"HelloApp");
  // The slashes and dots must not lead out of the lock folder or onto another mutex's file.
  HANDLE other = CreateMutexW(nullptr, FALSE, L"Other/../name");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  platform::SetMutexNamespace(L"another folder");
  // The same name as held, which is still open; only the namespace differs.
  HANDLE elsewhere = CreateMutexW(nullptr, FALSE, L"HelloApp");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  for (HANDLE h : {held, other, elsewhere}) CloseHandle(h);
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, nullptr), nullptr);
}

TEST_F(NamedMutex, OnlyTheHolderRemovesTheFileAndAStaleOneIsTakenOver) {
  HANDLE held = CreateMutexW(nullptr, FALSE, L"HelloApp");
  ASSERT_EQ(Files().size(), 1u);
  HANDLE probe = CreateMutexW(nullptr, FALSE, L"HelloApp");
  CloseHandle(probe);
  EXPECT_EQ(Files().size(), 1u) << "a copy that only found the lock leaves it alone";
  // Noted while the lock exists, because closing its holder removes the file.
  const std::filesystem::path file = Files()[0];
  CloseHandle(held);
  EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "the lock and its socket go with their holder";

  // The temporary stream closes at the end of the statement, leaving a file that nobody has
  // locked. Existence alone must not count as being held.
  std::ofstream(file) << "left by a copy that was killed";
  HANDLE next = CreateMutexW(nullptr, FALSE, L"HelloApp");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "nobody holds a file's lock once its holder is gone";
  CloseHandle(next);
}

TEST_F(NamedMutex, ALinkOrSomethingElseWhereTheLockGoesIsRefused) {
  // Created and closed only to learn which path the lock for this name uses.
  HANDLE held = CreateMutexW(nullptr, FALSE, L"HelloApp");
  const std::filesystem::path file = Files()[0];
  CloseHandle(held);
  const std::filesystem::path target = folder_ / "target";
  std::ofstream(target) << "untouched";
  std::filesystem::create_symlink(target, file);
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, L"HelloApp"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Removes the link itself, not its target, and frees the path for the directory tried next.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, L"HelloApp"), nullptr);
  std::filesystem::remove(file);
  std::filesystem::remove(target);
}

TEST_F(NamedMutex, AnotherProcessSeesTheMutex) {
  HANDLE held = CreateMutexW(nullptr, FALSE, L"HelloApp");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child's own open file does not share the parent's lock.
    CreateMutexW(nullptr, FALSE, L"HelloApp");
    // _exit ends the child at once, without going back into the test runner or running TearDown on
    // the folder it shares with the parent. The exit code carries the result.
    _exit(GetLastError() == ERROR_ALREADY_EXISTS ? 0 : 1);
  }
  int status = 0;
  // The parent keeps the mutex until the child is done; closing it earlier could let the child
  // find the name free.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  CloseHandle(held);
}

TEST(Sound, GoesToTheBackendWhichRecordsIt) {
  headless::RecordingBackend backend;
  platform::SetBackend(&backend);
  sndPlaySoundW(L"/no/such/folder/store.wav", SND_ASYNC | SND_NODEFAULT);
  // A null name is passed on as well and recorded as an empty string.
  sndPlaySoundW(nullptr, 0);
  // The backend is a local object, so the layer must let go of it before the test returns.
  platform::SetBackend(nullptr);
  EXPECT_EQ(backend.Sounds(), (std::vector<std::string>{"/no/such/folder/store.wav", ""}));
}

TEST(Resources, StringsAreCutToTheBufferAndMissingOnesLoadNothing) {
  constexpr platform::StringResource strings[] = {{7, L"Trafikon"}};
  const platform::ResourceSet set{strings, {}, {}, {}};
  platform::RegisterResources(&set);
  wchar_t buffer[5] = L"xxxx";
  // Five places hold four characters and the terminator, and the result counts the characters
  // only.
  EXPECT_EQ(LoadStringW(nullptr, 7, buffer, 5), 4);
  EXPECT_STREQ(buffer, L"Traf");
  // A missing string also empties the buffer, which still held "Traf".
  EXPECT_EQ(LoadStringW(nullptr, 8, buffer, 5), 0);
  EXPECT_STREQ(buffer, L"");
  EXPECT_EQ(LoadStringW(nullptr, 7, buffer, 0), 0);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(105), RT_DIALOG), nullptr);
  platform::RegisterResources(nullptr);
}

TEST(Resources, ADialogTemplateIsFoundAndLoaded) {
  static const DLGTEMPLATEW dialog{WS_POPUP, 0, 0, 0, 0, 10, 10, L"", 0, nullptr};
  const platform::DialogResource dialogs[] = {{105, &dialog}};
  const platform::ResourceSet set{{}, {}, {}, dialogs};
  platform::RegisterResources(&set);
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(105), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  // The very template that was registered comes back, not a copy of it.
  EXPECT_EQ(LoadResource(nullptr, found), &dialog);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(106), RT_DIALOG), nullptr);
  // Dialogs are registered by number, so a lookup by name finds none.
  EXPECT_EQ(FindResourceW(nullptr, L"named", RT_DIALOG), nullptr);
  platform::RegisterResources(nullptr);
}

}  // namespace
