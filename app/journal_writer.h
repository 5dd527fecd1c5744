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
  bool Create(const std::filesystem::path& file, std::string& error) { return Open(file, true, 0, error); }
  // An existing file, cut to its first `keep` bytes, written on from there.
  bool Continue(const std::filesystem::path& file, std::size_t keep, std::string& error) {
    return Open(file, false, keep, error);
  }
  // One line, '\n' included. False when it could not be written.
  virtual bool Append(std::string_view line, std::string& error) = 0;
  // Puts what was written on the disk (a kill never needs it; a power cut
  // does): slow, a fraction of a millisecond.
  virtual void Sync() = 0;
  // The file is then just its lines.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

 protected:
  // The file (made when `create`), cut to its first `keep` bytes, to be
  // written on from there.
  virtual bool Open(const std::filesystem::path& file, bool create, std::size_t keep, std::string& error) = 0;
};

// Opens a journal's file for a writer (the open(2) access mode and flags
// such as O_APPEND; O_CREAT when `create`): never through a link, and only a
// plain file, made 0600; it is cut to its first `keep` bytes. The
// descriptor; -1 with error set when it cannot be.
int OpenJournalFile(const std::filesystem::path& file, int flags, bool create, std::size_t keep, std::string& error);

}  // namespace app
