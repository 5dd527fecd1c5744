// Saves killed half-way: the program (and a loop of the game's own saving
// code) is killed with SIGKILL at random moments while it saves its scores,
// some hundreds of times; each time the score file must be whole, byte for
// byte the old content or the new one, and load again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#include "scores/high_scores.h"
#include "tests/app/child_process.h"
#include "tests/app/folder_watch.h"
#include "tests/app/run_trafikon.h"
#include "tests/app/worker_pool.h"

using namespace scores;

namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

// CR LF line ends, which the game reads and writes back as LF: the old
// content and the new one differ in every save.
const std::string kOldFile = "Ann,5000,Yes\r\nBob,300,No\r\nCyd,400,Yes\r\n";
const std::string kExitSaves = "Ann,5000,Yes\nBob,300,No\nCyd,400,Yes\n";
const std::string kWithLoop = "Loop,1,Yes\n" + kExitSaves;

// The bytes, with the line ends shown.
std::string Shown(const std::string& text) {
  std::string shown;
  for (char c : text) shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return "\"" + shown + "\"";
}

// A file that loads without a failure, as the game loads it at start-up.
bool Loads(const std::string& folder) {
  static std::mutex theTable;
  const std::lock_guard<std::mutex> hold(theTable);
  SetScoreFolder(folder);
  const ScoreFileResult result = LoadHighScores();
  SetScoreFolder("");
  return result == ScoreFileResult::Done;
}

struct Tally {
  // Of the program, then of the loop: kills, and those that came while a save
  // was begun and not finished.
  std::atomic<int> kills{0}, midSave{0};
  std::atomic<int> loopKills{0}, loopMidSave{0};
  std::mutex lock;
  std::vector<std::string> failures;
  void Fail(const std::string& why) {
    const std::lock_guard<std::mutex> hold(lock);
    failures.push_back(why);
  }
};

// One folder, killed in again and again; what was left by a killed save
// stays there for the next run.
class KillRound {
 public:
  KillRound(std::uint32_t seed, Tally& tally) : dice_(seed), tally_(tally) {
    fs::create_directory(data_);
    fs::create_directory(locks_);
    chmod(locks_.c_str(), 0700);
  }

  // Kills a run of argv; expected is what its save writes over kOldFile.
  void Kill(const std::vector<std::string>& argv, const std::string& expected, microseconds runTime) {
    WriteFile(data_ + "/Trafikon.dat", kOldFile);
    FolderWatch watch(data_);
    watch.Keep("Trafikon.dat");
    ChildOptions options;
    options.set = {"XDG_RUNTIME_DIR=" + locks_};
    ChildProcess child(argv, options);
    // Mostly just after a save has begun; else anywhere from start to end.
    if (dice_() % 4 != 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (watch.Created() == 0 && std::chrono::steady_clock::now() < deadline &&
             !child.Wait(std::chrono::milliseconds(0))) {
        watch.Take(microseconds(2000));
      }
      Pause(microseconds(dice_() % 400));
    } else {
      Pause(microseconds(dice_() % static_cast<std::uint32_t>(runTime.count() + 1)));
    }
    child.Kill();
    child.Wait(std::chrono::seconds(30));
    watch.Take();
    tally_.kills++;
    const bool mid = watch.Created() > watch.Replaced();
    const bool after = !mid && watch.Replaced() > 0;
    tally_.midSave += mid ? 1 : 0;
    const std::string now = ReadFile(data_ + "/Trafikon.dat");
    const std::string& whole = watch.Replaced() > 0 ? expected : kOldFile;
    if (now != whole) {
      tally_.Fail("killed " +
                  std::string(mid     ? "in the middle of"
                              : after ? "after"
                                      : "before") +
                  " a save of " + argv[0] + ": the score file holds " + Shown(now) + ", not " + Shown(whole));
    } else if (!Loads(data_)) {
      tally_.Fail("the score file left by a killed " + argv[0] + " does not load");
    }
  }

  // Kills the loop of saves at any moment; saves alternate between two tables.
  void KillLoop(microseconds runTime) {
    WriteFile(data_ + "/Trafikon.dat", kOldFile);
    FolderWatch watch(data_);
    watch.Keep("Trafikon.dat");
    ChildProcess child({SCORE_SAVE_LOOP, data_, "1000000"}, {});
    Pause(microseconds(dice_() % static_cast<std::uint32_t>(runTime.count() + 1)));
    child.Kill();
    child.Wait(std::chrono::seconds(30));
    watch.Take();
    tally_.loopKills++;
    tally_.loopMidSave += watch.Created() > watch.Replaced() ? 1 : 0;
    const int saved = watch.Replaced();
    const std::string& whole = saved == 0 ? kOldFile : saved % 2 == 1 ? kExitSaves : kWithLoop;
    const std::string now = ReadFile(data_ + "/Trafikon.dat");
    if (now != whole) {
      tally_.Fail("the save loop killed after " + std::to_string(saved) + " saves left " + Shown(now) + ", not " +
                  Shown(whole));
    } else if (!Loads(data_)) {
      tally_.Fail("the score file left by the killed save loop does not load");
    }
  }

  const std::string& Data() const { return data_; }

 private:
  static void Pause(microseconds time) {
    // The last stretch is spun, not slept, so that a short pause is as short as asked.
    const auto until = std::chrono::steady_clock::now() + time;
    if (time > microseconds(2000)) std::this_thread::sleep_for(time - microseconds(1000));
    while (std::chrono::steady_clock::now() < until) {
    }
  }

  std::mt19937 dice_;
  Tally& tally_;
  TempFolder folder_;
  std::string data_ = folder_.File("data");
  std::string locks_ = folder_.File("locks");
};

// How long a whole run takes here, so that random moments fall within it.
microseconds TimeOf(const std::vector<std::string>& argv) {
  TempFolder data;
  WriteFile(data.File("Trafikon.dat"), kOldFile);
  std::vector<std::string> args = argv;
  for (auto& a : args) {
    if (a == "DATA") a = data.Path();
  }
  const auto start = std::chrono::steady_clock::now();
  const CommandRun run = RunCommand(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
}

TEST(KilledSaves, LeaveTheOldFileOrTheNewOneWhole) {
  TempFolder scripts;
  WriteFile(scripts.File("exit.keys"), "soft2\nup\naction\n");                   // File > Exit
  WriteFile(scripts.File("clear.keys"), "soft2\ndown\naction\nsoft2\nsoft1\n");  // High Scores > Clear > Yes
  auto program = [&](const std::string& keys, const std::string& data) {
    return std::vector<std::string>{TRAFIKON_BINARY, "--headless", "--keys", scripts.File(keys), "--data-dir", data};
  };
  const microseconds programTime = TimeOf(program("exit.keys", "DATA"));
  const microseconds loopTime = TimeOf({SCORE_SAVE_LOOP, "DATA", "20"});

  constexpr int kRounds = 16;
  constexpr int kKillsPerRound = 25;  // half the program, half the loop
  Tally tally;
  ForEachInParallel(kRounds, [&](int r) {
    KillRound round(static_cast<std::uint32_t>(r), tally);
    for (int k = 0; k < kKillsPerRound; ++k) {
      if (k % 2 == 1) {
        round.KillLoop(loopTime);
      } else if (k % 4 == 0) {
        round.Kill(program("exit.keys", round.Data()), kExitSaves, programTime);
      } else {
        round.Kill(program("clear.keys", round.Data()), "", programTime);
      }
    }
    // A save after all those killed ones still works.
    WriteFile(round.Data() + "/Trafikon.dat", kOldFile);
    const CommandRun last = RunCommand(program("exit.keys", round.Data()));
    if (last.exitCode != 0 || !last.err.empty() || ReadFile(round.Data() + "/Trafikon.dat") != kExitSaves) {
      tally.Fail("after the killed saves, File > Exit no longer saves: exit " + std::to_string(last.exitCode) + " " +
                 last.err);
    }
  });
  for (std::size_t i = 0; i < tally.failures.size() && i < 10; ++i) ADD_FAILURE() << tally.failures[i];
  EXPECT_TRUE(tally.failures.empty()) << tally.failures.size() << " kills left a broken score file";
  EXPECT_GT(tally.midSave + tally.loopMidSave, (tally.kills + tally.loopKills) / 4)
      << "too few kills landed in the middle of a save to test it";
  std::cout << "the program killed " << tally.kills << " times, " << tally.midSave
            << " of them in the middle of a save; the save loop killed " << tally.loopKills << " times, "
            << tally.loopMidSave << " in the middle of a save\n";
}

}  // namespace
