// Sound effects through SDL audio: asynchronous, one at a time (a new sound
// cuts off the one playing), silent for a missing file or without an audio
// device. The device is opened at the first sound, not at start-up.
#pragma once

#include <SDL.h>

#include <string>

namespace sdl {

class SoundPlayer {
 public:
  SoundPlayer() = default;
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Empty path: stop.
  void Play(const std::string& path);

 private:
  bool OpenDevice();
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool unavailable_ = false;
};

}  // namespace sdl
