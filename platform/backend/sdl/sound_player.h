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
  // How long the waiting loop may sleep before the sound has played out; -1
  // when nothing plays. Once it has, the device is paused, so that SDL's audio
  // thread stops waking to feed silence and an idle game uses no CPU.
  int MillisecondsLeft();

 private:
  bool OpenDevice();
  void Start();
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool unavailable_ = false;
  bool running_ = false;
  bool drainedOnce_ = false;
};

}  // namespace sdl
