// The journal of the game being played, kept in the data folder as the
// player plays, and the game of a journal that did not end caught up with at
// the next start when the player wants it back (see app/journal_file.h).
//
//   game.journal        this run's (or a run that did not end)
//   last-game.journal   the run before, or one not resumed, for --export-replay
//   unreadable.journal  one with nothing usable in it, set aside
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/journal_file.h"
#include "app/journal_writer.h"
#include "platform/input_tap.h"

namespace app {

inline constexpr char kJournalFile[] = "game.journal";
inline constexpr char kLastGameJournalFile[] = "last-game.journal";
inline constexpr char kUnreadableJournalFile[] = "unreadable.journal";

class GameJournal : public platform::InputTap {
 public:
  // folder: where the journals are kept (the data folder); scoreFolder: the
  // score file's. offersToResume: asked only when a game did not end
  // (reading the settings is no part of every start); false sets it aside
  // without asking. file: what writes the journal (the folder's kind of file).
  GameJournal(std::filesystem::path folder, std::filesystem::path scoreFolder, std::function<bool()> offersToResume,
              std::unique_ptr<JournalWriter> file);
  ~GameJournal() override;

  std::optional<platform::InputEvent> Next() override;
  bool Taken(const platform::InputEvent& event) override;
  bool CatchingUp() const override { return catchingUp_; }

  // The program ended by its own Exit: the game in progress is over.
  void ProgramEnded();

 private:
  // At the first wait for input, when the program holds its data folder.
  std::optional<platform::InputEvent> Start();
  bool AskToResume();
  void BeginCatchingUp(const journal::Contents& contents);
  void EndCatchingUp();
  void RemoveCatchUpScores();
  void StartNew();
  bool SetAside(const char* as);  // false (told) when the journal stays where it is
  bool MarkGameState();  // true when it wrote a game's begin or end
  void Write(const std::string& line);
  // On the disk now and then, so that even a power cut loses little.
  void SyncIfDue(bool now);
  std::filesystem::path File(const char* name) const { return folder_ / name; }

  std::filesystem::path folder_;
  std::filesystem::path scoreFolder_;
  std::function<bool()> offersToResume_;
  bool started_ = false;
  bool asking_ = false;
  bool catchingUp_ = false;
  std::deque<platform::InputEvent> toCatchUp_;
  std::optional<platform::Key> answerKey_;  // went down to answer the question; its release is dropped
  std::filesystem::path catchUpScores_;     // the score file as the caught-up run began, while catching up
  std::unique_ptr<JournalWriter> file_;
  bool gameOpen_ = false;
  bool unsynced_ = false;
  std::chrono::steady_clock::time_point syncedAt_{};
};

}  // namespace app
