// Helpers of the window tests: an offscreen SDL backend, a whole game run
// through it, and pixel reading in handset coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/fonts.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/screen_image.h"

namespace sdltest {

// SDL's invisible window, asked for explicitly; the screen alone unless frame.
std::unique_ptr<sdl::SdlBackend> OpenOffscreen(int scale, bool pixelLook, bool frame = false);

// Starts the program in a fresh folder with the seed, plays the key script
// through the window, then calls `then` (which may change the record and
// invalidate windows) and lets the program repaint once more. Returns the
// screen as composed at the end.
platform::ScreenImage PlayGame(sdl::SdlBackend& window, std::uint32_t seed, const std::string& keys,
                               const std::function<void()>& then);

// Runs program (e.g. one that opens a message box) with the window as the
// backend until it waits for a key; the screen as composed then.
platform::ScreenImage ShowInWindow(sdl::SdlBackend& window, const std::function<void()>& program);

// Reads an 8-bit RGB PNG file; false with a message when it cannot.
bool ReadPng(const std::string& file, sdl::Pixels& pixels, std::string& error);

// A handset pixel of a capture at `scale`: the top-left output pixel of its block.
inline std::uint32_t HandsetPixel(const sdl::Pixels& p, int scale, int x, int y) { return p.At(x * scale, y * scale); }

inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kNavy = 0x000080;

// Runs a program with extra environment settings (NAME=value, or NAME= to
// remove one) and returns its exit code; its standard error in err.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment, std::string& err);

// Runs the shell script file (its $1 the program, $2 the folder) on a virtual
// X display of the given screen ("800x600x24"), stopped after `seconds`, with
// SDL on that display and a silent sound driver; its exit code, its standard
// error in err.
int RunOnDisplay(const std::string& script, const std::string& folder, const std::string& screen, int seconds,
                 std::string& err, const std::vector<std::string>& environment = {});

// Whether the shell finds the program.
bool OnPath(const std::string& program);

// Reads an X window dump (xwd's format, 24 or 32 bits a pixel, as a TrueColor
// display writes it); false with a message when it cannot.
bool ReadXwd(const std::string& file, sdl::Pixels& pixels, std::string& error);

// A fresh folder, removed when the test program ends.
std::string MakeTempFolder();

// A suite that measures and draws with the window's fonts, opened once for
// all its tests, with a fresh font cache folder instead of the user's.
class FontsSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static sdl::FontBook* fonts_;
};

}  // namespace sdltest
