// A file a program appends short lines to, each one kept by the system the
// moment it is written: the lines go into a shared mapping of the file's
// last stretch, so that a line costs no system call and still outlives a
// kill, and memory does not grow with the file. Room is allocated ahead (so
// a full disk fails a line, never the program); the file then ends in zero
// bytes until it is closed, which cuts them off.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/journal_writer.h"

namespace app {

class MappedJournalFile final : public JournalWriter {
 public:
  MappedJournalFile() = default;
  ~MappedJournalFile() override { Close(); }
  MappedJournalFile(const MappedJournalFile&) = delete;
  MappedJournalFile& operator=(const MappedJournalFile&) = delete;

  // One line, '\n' included: it is whole in the file, or not there at all
  // as a line (its '\n' is written last). False when it could not be.
  bool Append(std::string_view line, std::string& error) override;
  void Sync() override;
  // Cuts the room allocated ahead; the file is then just its lines.
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }

 private:
  // Maps room after the bytes kept, too.
  bool Open(const std::filesystem::path& file, bool create, std::size_t keep, std::string& error) override;
  // Maps a stretch from the page of the end of what was written that holds
  // at least `bytes` more.
  bool MapRoomFor(std::size_t bytes, std::string& error);

  int fd_ = -1;
  char* map_ = nullptr;
  std::size_t length_ = 0;     // the bytes written
  std::size_t allocated_ = 0;  // the file's size while it is open
  std::size_t mapStart_ = 0;   // the file's offset of map_[0]
  std::size_t mapSize_ = 0;
};

}  // namespace app
