// The sounds a headless run was asked to play, for a test.
#include "app/sound_log_backend.h"

#include <cstdio>
#include <cstdlib>

namespace app {

void SoundLogBackend::PlaySound(std::string_view file) {
  const char* log = std::getenv("TRAFIKON_SOUND_LOG");
  if (log == nullptr || log[0] == '\0') return;
  if (std::FILE* out = std::fopen(log, "a")) {
    std::fprintf(out, "%.*s\n", static_cast<int>(file.size()), file.data());
    std::fclose(out);
  }
}

}  // namespace app
