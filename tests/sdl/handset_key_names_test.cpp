// The key table's PC keys and buttons are names SDL knows, and each one,
// pressed in the window, is the key the table gives it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/backend/handset_keys.h"
#include "platform/backend/sdl/input_map.h"

namespace {

using platform::Held;
using platform::PcKey;

// The PC key as SDL reports it pressed: a place has no character, a
// character no known place.
SDL_Keysym Pressed(const PcKey& pc) {
  SDL_Keysym key{};
  const std::string name(pc.name);
  if (pc.byCharacter) {
    key.sym = SDL_GetKeyFromName(name.c_str());
  } else {
    key.scancode = SDL_GetScancodeFromName(name.c_str());
  }
  key.mod = pc.held == Held::Shift ? KMOD_LSHIFT
            : pc.held == Held::Alt ? KMOD_LALT
            : pc.held == Held::Ctrl ? KMOD_LCTRL
                                    : KMOD_NONE;
  return key;
}

void ExpectKnown(const PcKey& pc) {
  const std::string name(pc.name);
  if (pc.byCharacter) {
    EXPECT_NE(SDL_GetKeyFromName(name.c_str()), SDLK_UNKNOWN) << name;
  } else {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << name;
    // The backend looks places up by their exact name.
    EXPECT_STREQ(SDL_GetScancodeName(scancode), name.c_str());
  }
}

TEST(HandsetKeyNames, EveryPcKeyAndButtonIsANameSdlKnows) {
  for (const platform::HandsetKey& key : platform::HandsetKeys()) {
    for (const PcKey& pc : key.pcKeys) ExpectKnown(pc);
    if (key.button.empty()) continue;
    const std::string button(key.button);
    EXPECT_NE(SDL_GameControllerGetButtonFromString(button.c_str()), SDL_CONTROLLER_BUTTON_INVALID) << button;
  }
  for (const platform::WindowKeyText& key : platform::WindowKeys()) {
    for (const PcKey& pc : key.pcKeys) ExpectKnown(pc);
  }
}

TEST(HandsetKeyNames, EachPcKeyAndButtonPressesItsKeyAndTypingOnesTypeInAnEntryField) {
  for (const platform::HandsetKey& key : platform::HandsetKeys()) {
    for (const PcKey& pc : key.pcKeys) {
      const SDL_Keysym pressed = Pressed(pc);
      EXPECT_EQ(sdl::WindowKeyOf(pressed), std::nullopt) << pc.name;
      EXPECT_EQ(sdl::HandsetKeyOf(pressed, false), key.key) << pc.name;
      EXPECT_EQ(sdl::HandsetKeyOf(pressed, true), pc.typesText ? std::nullopt : std::optional(key.key)) << pc.name;
    }
    if (!key.button.empty()) {
      const std::string button(key.button);
      EXPECT_EQ(sdl::HandsetKeyOf(SDL_GameControllerGetButtonFromString(button.c_str())), key.key) << button;
    }
  }
  for (const platform::WindowKeyText& key : platform::WindowKeys()) {
    for (const PcKey& pc : key.pcKeys) EXPECT_EQ(sdl::WindowKeyOf(Pressed(pc)), key.key) << pc.name;
  }
  EXPECT_EQ(sdl::HandsetKeyOf(SDL_CONTROLLER_BUTTON_INVALID), std::nullopt);
}

// Both of SDL's Return keys are named "Return": each is the action key.
TEST(HandsetKeyNames, APlaceNameCountsForEveryScancodeOfThatName) {
  SDL_Keysym other{};
  other.scancode = SDL_SCANCODE_RETURN2;
  ASSERT_STREQ(SDL_GetScancodeName(SDL_SCANCODE_RETURN2), "Return");
  EXPECT_EQ(sdl::HandsetKeyOf(other, true), platform::Key::Action);
}

}  // namespace
