// Inside the SDL backend: the window, what it shows, and the input state,
// shared by its drawing half (sdl_backend.cpp) and its input half
// (sdl_input.cpp).
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/backend/sdl/fonts.h"
#include "platform/backend/sdl/handset_layout.h"
#include "platform/backend/sdl/hotplug_watch.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sound_player.h"
#include "platform/backend/sdl/text_images.h"

namespace sdl {

struct SdlBackend::Impl {
  ~Impl();

  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the pixel look's handset-sized screen
  SDL_Surface* view = nullptr;     // the screen's part of the window's pixels
  Placement placement;             // of the screen in the window's pixels
  std::unique_ptr<FontBook> fonts;
  std::unique_ptr<TextImages> texts;  // drawn with fonts
  SoundPlayer sounds;
  bool titleSet = false;

  platform::ScreenImage shown;  // the last screen presented
  platform::ScreenImage kept;   // the last one that showed anything: for screenshots
  bool takesText = false;

  // Input
  std::deque<platform::InputEvent> pending;
  std::vector<platform::InputEvent> script;
  std::size_t scriptNext = 0;
  int scriptDelayMs = 0;
  bool scriptEnds = false;
  bool ended = false;
  std::map<SDL_Scancode, platform::Key> heldKeys;  // delivered downs, so each up matches one
  std::map<std::pair<SDL_JoystickID, int>, platform::Key> heldButtons;
  std::optional<platform::Key> heldByMouse;
  std::map<platform::Key, int> holders;  // how many keys, buttons and clicks hold each handset key
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  bool controllersLookedFor = false;
  // While no controller is open, a device coming is told by this watch
  // rather than looked for by SDL every three seconds; null: SDL looks.
  std::unique_ptr<HotplugWatch> hotplug;
  Uint32 hotplugEvent = 0;
  Uint64 settleUntil = 0;  // SDL_GetTicks64 until which the newcomer is looked for again

  // Draws `screen` into the window now.
  void Render(const platform::ScreenImage& screen);
  void ToggleFullscreen();
  void HandleEvent(const SDL_Event& event);
  // Starts the controllers, and the watch for new ones.
  void LookForControllers();
  // SDL reads an open controller only while it polls: it does while one is open
  // or nothing watches for new ones.
  void PollControllersIfNeeded();
  // One source (a key, a button, the mouse) pressing or letting go of a
  // handset key: its down goes out with the first, its up with the last.
  void Press(platform::Key key, bool down);
};

}  // namespace sdl
