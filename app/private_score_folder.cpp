/*
 * Makes a fresh temporary folder, writes the given bytes into it as the score file, and hands the
 * folder to the caller. A failed write removes the folder again, so the caller has something to
 * clean up only on success.
 */
#include "app/private_score_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/runtime/utf8.h"
#include "scores/score_line.h"

namespace app {

std::filesystem::path MakePrivateScoreFolder(const std::string& bytes, const std::string& what, std::string& error) {
  std::error_code noTemporary;
  std::string made = (std::filesystem::temp_directory_path(noTemporary) / "trafikon-scores-XXXXXX").string();
  if (mkdtemp(made.data()) == nullptr) {
    error = "cannot make a folder for " + what + ": " + std::strerror(errno);
    return {};
  }
  const std::filesystem::path folder = made;
  std::FILE* file = std::fopen((folder / crt::PathBytes(scores::kScoreFileName)).c_str(), "wbx");
  const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes what is still buffered, so its failure counts as a failed write; it comes
  // before the test of written so that a short write closes the file too.
  if (file == nullptr || std::fclose(file) != 0 || !written) {
    error = "cannot write " + what + " into " + folder.string();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return {};
  }
  return folder / "";
}

}  // namespace app
