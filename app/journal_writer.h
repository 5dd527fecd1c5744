// What a game's journal is written with: lines appended to a file, each one
// whole in it (or not there as a line) once Append returns. The desktop's
// maps the file (app/mapped_journal_file.h); the page's, whose files are
// memory copied to the browser's storage, appends (app/appended_journal_file.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

class JournalWriter {
 public:
  virtual ~JournalWriter() = default;

  // A new empty file in place of any other (never through a link).
  virtual bool Create(const std::filesystem::path& file, std::string& error) = 0;
  // An existing file, cut to its first `keep` bytes, written on from there.
  virtual bool Continue(const std::filesystem::path& file, std::size_t keep, std::string& error) = 0;
  // One line, '\n' included. False when it could not be written.
  virtual bool Append(std::string_view line, std::string& error) = 0;
  // Puts what was written on the disk (a kill never needs it; a power cut
  // does): slow, a fraction of a millisecond.
  virtual void Sync() = 0;
  // The file is then just its lines.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
};

// Opens a journal's file for a writer (open(2) flags besides the access
// mode): never through a link, and only a plain file, made 0600. The
// descriptor and the file's size; -1 with error set when it cannot be.
int OpenJournalFile(const std::filesystem::path& file, int flags, std::size_t& size, std::string& error);

}  // namespace app
