// The headless backend, which plays no sound, telling a test which sound
// files it was asked to play, so that a test can see where they are looked for.
#pragma once

#include <string_view>

#include "platform/backend/headless/headless_backend.h"

namespace app {

// Each sound's path, a line each, is added to the file that the environment
// variable TRAFIKON_SOUND_LOG names; without it, nothing is written.
class SoundLogBackend : public headless::HeadlessBackend {
 public:
  void PlaySound(std::string_view file) override;
};

}  // namespace app
