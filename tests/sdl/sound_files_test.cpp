// The seven effects the build synthesises beside the executable, and playing
// them through the window backend.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/backend/sdl/sound_player.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

// Keeps everything up to and including the last slash, so "/a/b/trafikon" gives "/a/b/". Without a
// slash, rfind returns npos, adding 1 wraps it to 0, and the empty result leaves the bare file
// name, looked up in the working directory.
std::string ProgramFolder() {
  const std::string binary = TRAFIKON_BINARY;
  return binary.substr(0, binary.rfind('/') + 1);
}

const char* const kSounds[] = {"jaildoor.wav", "copchase.wav", "store.wav", "cashreg.wav",
                               "dump.wav",     "clap.wav",     "hospital.wav"};

TEST(SoundFiles, EveryEffectIsAShortAudibleWave) {
  for (const char* name : kSounds) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // A failed load ends the test here: below, the length is divided by spec.freq and data is
    // read.
    ASSERT_NE(SDL_LoadWAV((ProgramFolder() + name).c_str(), &spec, &data, &length), nullptr) << name;
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << name;
    EXPECT_EQ(spec.channels, 1) << name;
    // A 16-bit mono sample takes two bytes, so 44100 bytes at 22050 Hz last one second.
    const double seconds = static_cast<double>(length) / 2 / spec.freq;
    EXPECT_GE(seconds, 0.3) << name;
    EXPECT_LE(seconds, 2.5) << name;
    int peak = 0;
    const auto* samples = reinterpret_cast<const Sint16*>(data);
    // Widened to int before abs, so the lowest sample, -32768, counts as 32768 and fails the
    // clipping limit too.
    for (Uint32 i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    EXPECT_GT(peak, 10000) << name;
    EXPECT_LT(peak, 32767) << name;  // no clipping
    SDL_FreeWAV(data);
  }
}

TEST(SoundFiles, PlayingReturnsAtOnceAndAMissingFileIsSilent) {
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  window->PlaySound("/nonexistent/folder/jaildoor.wav");
  for (const char* name : kSounds) {
    const std::string path = ProgramFolder() + name;
    window->PlaySound(path);  // each cuts off the one before
  }
  window->PlaySound("");
}

TEST(SoundFiles, TheDeviceRestsOnceASoundHasPlayedOut) {
  // Set before the player exists, so that SDL finds it when audio starts and needs no sound
  // hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sdl::SoundPlayer player;
  EXPECT_EQ(player.MillisecondsLeft(), -1) << "nothing played yet";
  player.Play(ProgramFolder() + "clap.wav");
  // Read once, so that both bounds judge the same moment.
  const int left = player.MillisecondsLeft();
  EXPECT_GT(left, 100) << "the waiting loop wakes when the clap is over, not before";
  EXPECT_LT(left, 3000);
  player.Play("");  // stopped: the queue is empty, the device's own buffer plays out
  // The same call must answer differently twice running, so a further call in between would upset
  // the next check.
  EXPECT_GE(player.MillisecondsLeft(), 0);
  EXPECT_EQ(player.MillisecondsLeft(), -1) << "then the device is paused and the wait sleeps";
}

}  // namespace
