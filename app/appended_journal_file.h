// A file a program appends short lines to with one write each: for files
// that live in memory (the page's), where a shared mapping would not be kept
// as the file and a system call costs nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/journal_writer.h"

namespace app {

class AppendedJournalFile final : public JournalWriter {
 public:
  AppendedJournalFile() = default;
  ~AppendedJournalFile() override { Close(); }
  AppendedJournalFile(const AppendedJournalFile&) = delete;
  AppendedJournalFile& operator=(const AppendedJournalFile&) = delete;

  // A line written in part is cut off again, so that the next one starts a line.
  bool Append(std::string_view line, std::string& error) override;
  // Memory has no disk: the page stores its files itself.
  void Sync() override {}
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }

 private:
  bool Open(const std::filesystem::path& file, bool create, std::size_t keep, std::string& error) override;

  int fd_ = -1;
  std::size_t length_ = 0;  // the bytes of whole lines
};

}  // namespace app
