// The lines of a file or of standard input, as std::getline gives them, read
// a buffer at a time by the system's own calls: a start-up that reads its key
// script then touches none of the C library's stream code.
#pragma once

#include <cstddef>
#include <string>

namespace app {

class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // False when the file cannot be opened.
  bool Open(const std::string& file);
  // Standard input, read as it comes: a line is given as soon as it is whole.
  void UseStandardInput();

  // The next line without its '\n'; false at the end or when reading failed.
  // A last line without a '\n' is a line too.
  bool Next(std::string& line);
  bool Failed() const { return failed_; }
  // Back to the first line (a file only); false when it cannot seek.
  bool Rewind();

 private:
  bool Fill();

  int fd_ = -1;
  bool owned_ = false;
  bool ended_ = false;
  bool failed_ = false;
  std::size_t begin_ = 0;  // buffer_[begin_, end_) is read and not yet given
  std::size_t end_ = 0;
  char buffer_[8192];
};

// All of a file descriptor's bytes to its end; false when reading failed.
bool ReadToEnd(int fd, std::string& bytes);

}  // namespace app
