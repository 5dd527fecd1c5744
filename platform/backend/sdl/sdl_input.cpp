// Input: SDL events as handset key presses, typed text and scripted events.
// Waiting blocks in SDL's event wait, so an idle game uses no CPU.
#include <algorithm>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/input_map.h"

namespace sdl {

using platform::InputEvent;
using platform::Key;

void SdlBackend::SetScript(std::vector<InputEvent> events, int delayMs, bool endWhenDone) {
  impl_->script = std::move(events);
  impl_->scriptNext = 0;
  impl_->scriptDelayMs = std::max(0, delayMs);
  impl_->scriptEnds = endWhenDone;
}

void SdlBackend::Impl::Press(Key key, bool down) {
  // Enter and Space (or a key and a pad button) held together are still one
  // handset key: a second down before the up would look like a repeat.
  int& count = holders[key];
  if (down) {
    if (count++ == 0) {
      pending.push_back(InputEvent::Down(key));
      ShowKey(key);
    }
  } else if (count > 0 && --count == 0) {
    pending.push_back(InputEvent::Up(key));
    ShowKey(key);
  }
}

void SdlBackend::Impl::LookForControllers() {
  hotplugEvent = SDL_RegisterEvents(1);
  if (hotplugEvent != static_cast<Uint32>(-1)) hotplug = HotplugWatch::Start("/dev/input", hotplugEvent);
  PollControllersIfNeeded();
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlBackend::Impl::PollControllersIfNeeded() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, hotplug == nullptr || !controllers.empty() ? "1" : "0");
}

void SdlBackend::Wake() {
  if (impl_->wakeEvent == 0) return;
  SDL_Event event{};
  event.type = impl_->wakeEvent;
  SDL_PushEvent(&event);
}

std::optional<Key> SdlBackend::Impl::KeyAtPointer(int windowX, int windowY) const {
  // Window coordinates to output pixels (they differ on high-DPI screens).
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window, &windowW, &windowH);
  const SDL_Surface* output = SDL_GetWindowSurface(window);
  if (output == nullptr || windowW <= 0 || windowH <= 0) return std::nullopt;
  const int outputX = windowX * output->w / windowW - placement.frameX;
  const int outputY = windowY * output->h / windowH - placement.frameY;
  // Before dividing: the black border just left of the content would
  // otherwise round to its first column.
  if (outputX < 0 || outputY < 0) return std::nullopt;
  const int x = outputX / placement.scale;
  const int y = outputY / placement.scale;
  const int screenX = x - (options.frame ? kScreenInFrameX : 0);
  const int screenY = y - (options.frame ? kScreenInFrameY : 0);
  if (screenX >= 0 && screenY >= 0 && screenX < platform::kScreenWidth && screenY < platform::kScreenHeight) {
    if (screenY < platform::kSoftKeyBarTop) return std::nullopt;
    const bool left = screenX < platform::kScreenWidth / 2;
    if ((left ? shown.leftSoftKey : shown.rightSoftKey).empty()) return std::nullopt;
    return left ? Key::SoftLeft : Key::SoftRight;
  }
  if (!options.frame) return std::nullopt;
  return FrameKeyAt(x, y);
}

void SdlBackend::Impl::LetGoOfMouse() {
  if (!heldByMouse) return;
  Press(*heldByMouse, false);
  heldByMouse.reset();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
}

void SdlBackend::Impl::HandleEvent(const SDL_Event& event) {
  if (hotplug != nullptr && event.type == hotplugEvent) {
    // udev may name the device a little after it appears: looked for again
    // now and then for a few seconds.
    SDL_JoystickUpdate();
    settleUntil = SDL_GetTicks64() + 3000;
    return;
  }
  if (wakeEvent != 0 && event.type == wakeEvent) {
    pending.push_back(InputEvent::Woken());
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      ended = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Render(shown, true);
      }
      if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        NoteWindowedPlace();
      }
      break;
    case SDL_KEYDOWN: {
      if (event.key.repeat != 0) break;  // the handset's keys do not repeat
      if (const std::optional<platform::WindowKey> windowKey = WindowKeyOf(event.key.keysym)) {
        switch (*windowKey) {
          case platform::WindowKey::Fullscreen:
            ToggleFullscreen();
            break;
          case platform::WindowKey::PixelLook:
            options.pixelLook = !options.pixelLook;
            Render(shown, true);
            break;
          case platform::WindowKey::Screenshot:
            TakeScreenshot();
            break;
          case platform::WindowKey::Mute:
            pending.push_back(InputEvent::Window(*windowKey));
            break;
        }
        break;
      }
      const std::optional<Key> key = keys.HandsetKeyOf(event.key.keysym, takesText);
      if (!key && takesText) {
        // It types instead (as text input); its cap lights all the same.
        if (const std::optional<Key> typing = keys.HandsetKeyOf(event.key.keysym, false)) {
          typingKeys[event.key.keysym.scancode] = *typing;
          ShowKey(*typing);
        }
        break;
      }
      if (!key || heldKeys.count(event.key.keysym.scancode) != 0) break;
      heldKeys[event.key.keysym.scancode] = *key;
      Press(*key, true);
      break;
    }
    case SDL_KEYUP: {
      if (const auto typing = typingKeys.find(event.key.keysym.scancode); typing != typingKeys.end()) {
        const Key key = typing->second;
        typingKeys.erase(typing);
        ShowKey(key);
      }
      const auto held = heldKeys.find(event.key.keysym.scancode);
      if (held == heldKeys.end()) break;
      Press(held->second, false);
      heldKeys.erase(held);
      break;
    }
    case SDL_TEXTINPUT: {
      if (!takesText) break;
      for (wchar_t c : platform::FromUtf8(event.text.text)) pending.push_back(InputEvent::Typed(c));
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT || heldByMouse) break;
      const std::optional<Key> key = KeyAtPointer(event.button.x, event.button.y);
      if (!key) break;
      heldByMouse = key;
      Press(*key, true);
      // Followed only while a click holds a key: an idle window wakes for nothing.
      SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
      break;
    }
    case SDL_MOUSEMOTION:
      // Dragged off the key: let go of it, as a finger slipping off a cap.
      if (heldByMouse && KeyAtPointer(event.motion.x, event.motion.y) != heldByMouse) LetGoOfMouse();
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) LetGoOfMouse();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        PollControllersIfNeeded();
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      const SDL_JoystickID id = event.cdevice.which;
      if (auto it = controllers.find(id); it != controllers.end()) {
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
        PollControllersIfNeeded();
      }
      // A pad pulled out mid-press still releases its keys.
      for (auto it = heldButtons.begin(); it != heldButtons.end();) {
        if (it->first.first == id) {
          Press(it->second, false);
          it = heldButtons.erase(it);
        } else {
          ++it;
        }
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      const std::optional<Key> key = keys.HandsetKeyOf(button);
      const auto id = std::make_pair(event.cbutton.which, static_cast<int>(event.cbutton.button));
      if (!key || heldButtons.count(id) != 0) break;
      heldButtons[id] = *key;
      Press(*key, true);
      break;
    }
    case SDL_CONTROLLERBUTTONUP: {
      const auto held = heldButtons.find(std::make_pair(event.cbutton.which, static_cast<int>(event.cbutton.button)));
      if (held == heldButtons.end()) break;
      Press(held->second, false);
      heldButtons.erase(held);
      break;
    }
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
      SDL_free(event.drop.file);  // ours to free; the game takes nothing dropped on it
      break;
    default:
      break;
  }
}

InputEvent SdlBackend::WaitInput() {
  Impl& s = *impl_;
  // Controllers are looked for once the first screen is up, not before it
  // (those plugged in already then arrive as "added" events); a script that
  // ends the run needs none.
  if (!s.controllersLookedFor && !s.scriptEnds) {
    s.controllersLookedFor = true;
    s.LookForControllers();
  }
  for (;;) {
    if (!s.pending.empty()) {
      const InputEvent next = s.pending.front();
      s.pending.pop_front();
      return next;
    }
    if (s.ended) return InputEvent::EndOfInput();
    SDL_Event event;
    if (s.scriptNext < s.script.size()) {
      // The next scripted event once the delay has passed; the window keeps
      // answering (and the player's own keys come first) meanwhile.
      const Uint64 due = SDL_GetTicks64() + static_cast<Uint64>(s.scriptDelayMs);
      for (Uint64 now = SDL_GetTicks64(); now < due && s.pending.empty() && !s.ended; now = SDL_GetTicks64()) {
        if (SDL_WaitEventTimeout(&event, static_cast<int>(due - now)) != 0) s.HandleEvent(event);
      }
      if (s.pending.empty() && !s.ended) s.pending.push_back(s.script[s.scriptNext++]);
      s.PutTitleBackIfDue();
      continue;
    }
    if (s.scriptEnds) {
      s.ended = true;
      continue;
    }
    if (SDL_GetTicks64() < s.settleUntil) {
      if (SDL_WaitEventTimeout(&event, 100) != 0) s.HandleEvent(event);
      SDL_JoystickUpdate();
      continue;
    }
    // While a sound plays out the wait wakes once it is done, to rest the
    // audio device; otherwise it sleeps until an event comes.
    // So does it to take a screenshot's name out of the title.
    const int soundLeft = s.sounds.MillisecondsLeft();
    const int titleLeft = s.TitleMillisecondsLeft();
    if (soundLeft >= 0 || titleLeft >= 0) {
      const int wake = soundLeft < 0 ? titleLeft : titleLeft < 0 ? soundLeft : std::min(soundLeft, titleLeft);
      if (SDL_WaitEventTimeout(&event, wake) != 0) s.HandleEvent(event);
      s.PutTitleBackIfDue();
      continue;
    }
    if (SDL_WaitEvent(&event) == 0) {
      s.ended = true;  // the event system has failed: nothing more will come
      continue;
    }
    s.HandleEvent(event);
  }
}

}  // namespace sdl
