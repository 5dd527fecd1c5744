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
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sound_player.h"

namespace sdl {

struct SdlBackend::Impl {
  ~Impl();

  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the pixel look's handset-sized screen
  Placement placement;             // of the screen and the body in the window's pixels
  // The window surface the body and the black around it were last drawn
  // on, and its size: until it changes a new screen repaints the screen alone.
  const SDL_Surface* paintedOn = nullptr;
  int paintedWidth = 0;
  int paintedHeight = 0;
  std::unique_ptr<FontBook> fonts;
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
  // Keys held that type into an entry field: their caps light as well.
  std::map<SDL_Scancode, platform::Key> typingKeys;
  std::map<std::pair<SDL_JoystickID, int>, platform::Key> heldButtons;
  std::optional<platform::Key> heldByMouse;
  std::map<platform::Key, int> holders;  // how many keys, buttons and clicks hold each handset key
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  bool controllersLookedFor = false;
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
  void HandleEvent(const SDL_Event& event);
  // One source (a key, a button, the mouse) pressing or letting go of a
  // handset key: its down goes out with the first, its up with the last.
  void Press(platform::Key key, bool down);
};

}  // namespace sdl
