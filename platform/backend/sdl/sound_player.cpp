/*
 * Plays one WAV file at a time through SDL's audio queue. Play drops what is queued, converts the
 * file to the device's format, queues it whole and unpauses the device through Start. The waiting
 * loop then asks MillisecondsLeft how long to sleep, and it is that call which pauses the device
 * afterwards.
 */
#include "platform/backend/sdl/sound_player.h"

#include <cstdint>
#include <vector>

namespace sdl {

SoundPlayer::~SoundPlayer() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failure is remembered in unavailable_, so later sounds return at once instead of trying again.
bool SoundPlayer::OpenDevice() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 22050;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  // spec_ receives what the device really uses, which may differ from wanted; conversion and
  // timing go by it.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (device_ == 0) {
    unavailable_ = true;  // no sound card: the game plays on in silence
    return false;
  }
  return true;
}

int SoundPlayer::MillisecondsLeft() {
  if (!running_) return -1;
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  const int bytesPerSecond = spec_.freq * spec_.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec_.format) / 8);
  // The device's own buffer still plays after the queue has emptied.
  const int bufferMs = bytesPerSecond > 0 ? static_cast<int>(spec_.samples * 1000 / spec_.freq) + 1 : 0;
  // The first look at an empty queue only sets drainedOnce_ and grants bufferMs more; the second
  // pauses.
  if (queued == 0 && drainedOnce_) {
    SDL_PauseAudioDevice(device_, 1);
    running_ = false;
    drainedOnce_ = false;
    return -1;
  }
  drainedOnce_ = queued == 0;
  if (bytesPerSecond <= 0) return bufferMs;
  // At 22050 Hz, mono, 16 bits and 1024 samples, 22050 queued bytes give 500 + 47 = 547 ms. In 32
  // bits the product would overflow past about 4 MB.
  return static_cast<int>(static_cast<std::uint64_t>(queued) * 1000 / static_cast<std::uint64_t>(bytesPerSecond)) +
         bufferMs;
}

void SoundPlayer::Play(const std::string& path) {
  // Comes before the path check, so that an empty path still silences the current sound.
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
  if (path.empty() || !OpenDevice()) return;
  SDL_AudioSpec fileSpec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &fileSpec, &data, &length) == nullptr) return;  // missing or unreadable: silent
  constexpr Uint32 kLongestEffect = 1u << 26;  // bytes; an effect is a few seconds
  if (length > kLongestEffect) {
    SDL_FreeWAV(data);
    return;
  }
  SDL_AudioCVT convert{};
  const int built = SDL_BuildAudioCVT(&convert, fileSpec.format, fileSpec.channels, fileSpec.freq, spec_.format,
                                      spec_.channels, spec_.freq);
  if (built < 0) {
    SDL_FreeWAV(data);
    return;
  }
  if (built == 0) {
    SDL_QueueAudio(device_, data, length);
    SDL_FreeWAV(data);
    Start();
    return;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
  SDL_memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&convert) == 0) SDL_QueueAudio(device_, buffer.data(), static_cast<Uint32>(convert.len_cvt));
  Start();
}

void SoundPlayer::Start() {
  SDL_PauseAudioDevice(device_, 0);
  running_ = true;
  drainedOnce_ = false;
}

}  // namespace sdl
