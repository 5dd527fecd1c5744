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
#include "platform/backend/sdl/input_map.h"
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
  Placement placement;             // of the screen and the body in the window's pixels
  // The window surface the body and the black around it were last drawn
  // on, and its size: until it changes a new screen repaints the screen alone.
  const SDL_Surface* paintedOn = nullptr;
  int paintedWidth = 0;
  int paintedHeight = 0;
  std::unique_ptr<FontBook> fonts;
  std::unique_ptr<TextImages> texts;  // drawn with fonts
  SoundPlayer sounds;
  bool titleSet = false;

  InputMap keys;
  std::optional<ScaleCap> cappedScale;
  WindowPlace windowed;  // the last place the window had out of fullscreen
  std::string title;     // the screen's title, as the window shows it
  Uint64 titleBackAt = 0;  // when a screenshot's name leaves the title; 0: not shown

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
  // Keys held that type into an entry field: their caps light as well.
  std::map<SDL_Scancode, platform::Key> typingKeys;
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
  Uint32 wakeEvent = 0;  // SDL's number for Wake's event; 0: none could be had

  // Draws `screen` into the window now; whole: the body and the black
  // around it too, which are otherwise drawn only when the window's surface
  // is new.
  void Render(const platform::ScreenImage& screen, bool whole);
  // The body (or with `only`, that one cap) as the keys are held now.
  void PaintBody(SDL_Surface* output, const FrameKey* only);
  // A key just went down or up: its cap lit or dark at once.
  void ShowKey(platform::Key key);
  bool IsLit(platform::Key key) const;
  // The handset key under a point of the window: a cap of the body, or the
  // screen's soft-key bar where it shows a label.
  std::optional<platform::Key> KeyAtPointer(int windowX, int windowY) const;
  void LetGoOfMouse();
  void ToggleFullscreen();
  void NoteWindowedPlace();
  void TakeScreenshot();
  Pixels Capture();
  std::string SaveNewScreenshot(const std::string& folder, std::string& error);
  // Milliseconds until the title is due back, or -1 when nothing waits.
  int TitleMillisecondsLeft() const;
  void PutTitleBackIfDue();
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
