// From a journal's lines to a key script's.
#include "app/replay_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "app/build_facts.h"
#include "app/file_bytes.h"
#include "app/game_journal.h"
#include "app/program.h"
#include "platform/runtime/utf8.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Type = platform::InputEvent::Type;

// At least four hex digits, padded with zeros: a line feed becomes U+000A.
std::string CodeOf(wchar_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

}  // namespace

// Writes the header first, then walks the events once, gathering typed characters until another
// kind of event comes. The script is built in place, so after a false return it holds a part that
// must not be used.
bool KeyScriptOfJournal(const journal::Contents& contents, const std::string& from, std::string& script,
                        std::string& error) {
  script = "# A game of Trafikon exported by trafikon " + std::string(ProgramVersion()) + " from " + from + ".\n" +
           "# Replay it with: trafikon --headless --keys FILE (add --trace to watch it).\n";
  script += "# seed: " + std::to_string(contents.seed) + "\n";
  if (contents.startScores) {
    script += "# scores: " + journal::HexOf(*contents.startScores) + "\n";
  } else {
    // This line must not read as a header option: it starts with a capital, so the header's parser
    // passes over it as a comment.
    script += "# The score file could not be read when this game began: it replays with the data folder's.\n";
  }
  const std::vector<platform::InputEvent> events = contents.Events();
  // A text line types everything after "text ", control characters
  // included, but a line feed ends it; a carriage return at its end is read
  // as half of a line end, so one more follows a typed one there.
  std::wstring typed;
  // Writes the characters gathered so far as one line and empties the buffer; with nothing
  // gathered it writes nothing. Typed "ab" becomes "text ab", and "ab" with a carriage return gets
  // a second one before the line feed.
  const auto flushText = [&] {
    if (typed.empty()) return;
    script += "text " + crt::ToUtf8(typed) + (typed.back() == L'\r' ? "\r\n" : "\n");
    typed.clear();
  };
  for (std::size_t i = 0; i < events.size(); ++i) {
    const platform::InputEvent& event = events[i];
    if (event.type == Type::Char) {
      if (event.character == L'\n') {
        error = "the journal holds a typed " + CodeOf(event.character) + ", which a key script cannot type";
        return false;
      }
      typed += event.character;
      continue;
    }
    // Text gathered before this event has to go out first, or the script would replay the key
    // ahead of the characters typed before it.
    flushText();
    if (event.type == Type::WindowKey) {
      // A press directly followed by the release of the same key becomes the key's word alone, and
      // the release is skipped. When something comes between, both are written out: A down, B
      // down, A up, B up gives hold A, hold B, release A, release B.
      script += std::string(platform::WindowKeyRow(event.windowKey).word) + "\n";
    } else if (event.type == Type::KeyDown && i + 1 < events.size() && events[i + 1].type == Type::KeyUp &&
               events[i + 1].key == event.key) {
      script += std::string(platform::HandsetKeyRow(event.key).word) + "\n";  // pressed and let go
      ++i;
    } else if (event.type == Type::KeyDown || event.type == Type::KeyUp) {
      script += (event.type == Type::KeyDown ? "hold " : "release ") +
                std::string(platform::HandsetKeyRow(event.key).word) + "\n";
    }
  }
  // Text typed after the last key has no later event to flush it.
  flushText();
  return true;
}

// Reads folders chosen by PrepareGame, so that must have run first.
int ExportReplay(const CommandLine& options) {
  const fs::path folder = DataFolderInUse();
  // This run's journal, when it holds a game; else the one before it.
  std::optional<journal::Contents> contents;
  fs::path from;
  for (const char* name : {kJournalFile, kLastGameJournalFile}) {
    const std::optional<std::string> bytes = FileBytes(folder / name);
    if (!bytes) continue;
    journal::Contents read = journal::Read(*bytes);
    // A journal without a game open or ended is passed over like a file that could not be read, so
    // the search goes on to the last game's.
    if (!read.GameOpen() && !read.GameEnded()) continue;
    contents = std::move(read);
    from = folder / name;
    break;
  }
  if (!contents) {
    std::fprintf(stderr, "trafikon: --export-replay: no game's journal in %s\n", folder.c_str());
    return 1;
  }
  std::string script, error;
  if (!KeyScriptOfJournal(*contents, from.filename().string(), script, error)) {
    std::fprintf(stderr, "trafikon: --export-replay: %s: %s\n", from.c_str(), error.c_str());
    return 1;
  }
  const std::string& file = options.exportReplayFile;
  if (file == "-") {
    std::fwrite(script.data(), 1, script.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << script;
  // Closing before the test makes an error in the final flush show in the stream's state; a failed
  // open shows there as well.
  out.close();
  if (!out) {
    std::fprintf(stderr, "trafikon: --export-replay: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace app
