// Keeping the journal, and resuming the game of one that did not end.
#include "app/game_journal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "app/file_bytes.h"
#include "app/private_score_folder.h"
#include "app/program.h"
#include "platform/api.h"
#include "platform/runtime/utf8.h"
#include "rules/random.h"
#include "rules/run_flags.h"
#include "scores/high_scores.h"
#include "scores/score_line.h"
#include "ui/screen_framework.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kResumeQuestion[] = L"Resume your last game?";
// A sync costs about what a key takes in the window: once in a while, when
// the program is about to wait, and whenever a game begins or ends.
constexpr std::chrono::seconds kSyncEvery{5};

bool GameInProgress() { return rules::runFlags.noGameInProgress == 0; }

void Tell(const std::string& text) { std::fprintf(stderr, "trafikon: %s\n", text.c_str()); }

}  // namespace

GameJournal::GameJournal(fs::path folder, fs::path scoreFolder, std::function<bool()> offersToResume,
                         std::unique_ptr<JournalWriter> file)
    : folder_(std::move(folder)),
      scoreFolder_(std::move(scoreFolder)),
      offersToResume_(std::move(offersToResume)),
      file_(std::move(file)) {}

GameJournal::~GameJournal() { RemoveCatchUpScores(); }

std::optional<platform::InputEvent> GameJournal::Next() {
  if (asking_) return std::nullopt;  // the question's own box waits for the player
  if (!started_) return Start();
  if (!toCatchUp_.empty()) {
    const platform::InputEvent event = toCatchUp_.front();
    toCatchUp_.pop_front();
    return event;
  }
  if (catchingUp_) {
    // The last event caught up with has been handled: the player takes over,
    // and the layer paints what it led to before it waits.
    EndCatchingUp();
    return platform::InputEvent::Woken();
  }
  const bool marked = MarkGameState();
  SyncIfDue(marked);
  return std::nullopt;
}

bool GameJournal::Taken(const platform::InputEvent& event) {
  using Type = platform::InputEvent::Type;
  if (asking_) {
    if (event.type == Type::KeyDown) answerKey_ = event.key;
    return true;
  }
  if (answerKey_ && (event.type == Type::KeyDown || event.type == Type::KeyUp) && event.key == *answerKey_) {
    answerKey_.reset();
    // The release of the key that answered belongs to the question, not to the game.
    if (event.type == Type::KeyUp) return false;
  }
  MarkGameState();
  Write(journal::EventLine(event));
  return true;
}

void GameJournal::ProgramEnded() {
  if (gameOpen_) Write(journal::MarkerLine(journal::Entry::Kind::End));
  gameOpen_ = false;
  file_->Close();
}

std::optional<platform::InputEvent> GameJournal::Start() {
  started_ = true;
  const fs::path file = File(kJournalFile);
  std::error_code error;
  if (!fs::exists(file, error)) {
    StartNew();
    return std::nullopt;
  }
  const std::optional<std::string> bytes = FileBytes(file);
  const journal::Contents contents = journal::Read(bytes.value_or(std::string()));
  // Empty: killed before its first line; nothing was played.
  if (bytes && bytes->empty()) {
    StartNew();
    return std::nullopt;
  }
  if (!bytes || (!contents.problem.empty() && !contents.GameOpen())) {
    // Nothing in it to play on: kept for whoever wants to look.
    const std::string why = bytes ? contents.problem : std::string(std::strerror(errno));
    Tell("the last game's journal " + file.string() + " cannot be used (" + why + "); it is set aside as " +
         File(kUnreadableJournalFile).string());
    if (SetAside(kUnreadableJournalFile)) StartNew();
    return std::nullopt;
  }
  if (!contents.GameOpen()) {
    // A run in which no game was played leaves nothing to keep: the new journal replaces it.
    if (!contents.GameEnded() || SetAside(kLastGameJournalFile)) StartNew();
    return std::nullopt;
  }
  // The game is played again from the same start: the score file must be
  // as readable now as it was then.
  const bool sameStart = contents.startScores.has_value() != ScoreFileFailed();
  const bool offerResume = offersToResume_();
  if (offerResume && !sameStart) {
    Tell("the game of " + file.string() + " cannot be resumed: the score file " +
         std::string(contents.startScores ? "cannot be read now" : "could not be read when it began") +
         "; the journal was set aside as " + File(kLastGameJournalFile).string());
  }
  if (!offerResume || !sameStart || !AskToResume()) {
    if (SetAside(kLastGameJournalFile)) StartNew();
    // Take the next event afresh: the question's box has gone.
    return platform::InputEvent::Woken();
  }
  if (!contents.problem.empty()) {
    Tell("the end of " + file.string() + " was not whole (" + contents.problem + "); the game resumes before it");
  }
  BeginCatchingUp(contents);
  // Cut to what was understood, then written on where it stopped.
  if (std::string why; !file_->Continue(file, contents.usableBytes, why)) {
    Tell("cannot write the journal " + file.string() + ": " + why + "; this game is not journaled");
  }
  gameOpen_ = true;
  return Next();
}

bool GameJournal::AskToResume() {
  asking_ = true;
  HWND owner = GetActiveWindow();
  const int answer = MessageBoxW(owner, kResumeQuestion, ui::appCaption, MB_YESNO);
  asking_ = false;
  return answer == IDYES;
}

void GameJournal::BeginCatchingUp(const journal::Contents& contents) {
  // The run is played again from its seed and the scores it started with;
  // what it saves meanwhile goes to a folder of its own, as the first run
  // already saved it.
  rules::SetFixedSeed(contents.seed);
  rules::SeedRandom();
  if (contents.startScores) {
    std::string error;
    catchUpScores_ = MakePrivateScoreFolder(*contents.startScores, "the scores the game began with", error);
    if (!catchUpScores_.empty()) {
      scores::SetScoreFolder(catchUpScores_);
      (void)scores::LoadHighScores();
    } else {
      Tell(error + "; the game is caught up with the score file as it is now");
    }
  }
  const std::vector<platform::InputEvent> events = contents.Events();
  toCatchUp_.assign(events.begin(), events.end());
  catchingUp_ = true;
}

void GameJournal::EndCatchingUp() {
  catchingUp_ = false;
  if (catchUpScores_.empty()) return;
  scores::SetScoreFolder(scoreFolder_);
  RemoveCatchUpScores();
}

void GameJournal::RemoveCatchUpScores() {
  if (catchUpScores_.empty()) return;
  std::error_code ignored;
  fs::remove_all(catchUpScores_, ignored);
  catchUpScores_.clear();
}

void GameJournal::StartNew() {
  const fs::path file = File(kJournalFile);
  if (std::string why; !file_->Create(file, why)) {
    Tell("cannot write the journal " + file.string() + ": " + why + "; this game is not journaled");
    return;
  }
  std::optional<std::string> startScores;
  if (!ScoreFileFailed()) {
    startScores = FileBytes(scoreFolder_ / crt::PathBytes(scores::kScoreFileName)).value_or(std::string());
  }
  gameOpen_ = false;
  Write(journal::HeaderLines(rules::SeedInUse(), startScores));
}

bool GameJournal::SetAside(const char* as) {
  std::error_code error;
  fs::rename(File(kJournalFile), File(as), error);
  if (!error) return true;
  // Never written over: this run goes without a journal instead.
  Tell("cannot set the journal " + File(kJournalFile).string() + " aside as " + File(as).string() + ": " +
       error.message() + "; this game is not journaled");
  return false;
}

bool GameJournal::MarkGameState() {
  if (GameInProgress() == gameOpen_) return false;
  gameOpen_ = GameInProgress();
  Write(journal::MarkerLine(gameOpen_ ? journal::Entry::Kind::Begin : journal::Entry::Kind::End));
  if (gameOpen_ || !file_->IsOpen()) return true;
  // This run's journal now holds the last game ended: the one set aside
  // before it has served its time.
  std::error_code ignored;
  fs::remove(File(kLastGameJournalFile), ignored);
  return true;
}

void GameJournal::SyncIfDue(bool now) {
  if (!unsynced_ || !file_->IsOpen()) return;
  const auto clock = std::chrono::steady_clock::now();
  if (!now && clock - syncedAt_ < kSyncEvery) return;
  file_->Sync();
  syncedAt_ = clock;
  unsynced_ = false;
}

void GameJournal::Write(const std::string& line) {
  if (!file_->IsOpen()) return;
  std::string why;
  if (file_->Append(line, why)) {
    unsynced_ = true;
    return;
  }
  Tell("cannot write the journal " + File(kJournalFile).string() + ": " + why +
       "; the rest of this game is not journaled");
  file_->Close();
}

}  // namespace app
