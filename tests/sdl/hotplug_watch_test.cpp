// The watch that stands in for SDL's three-second look for controllers: it
// wakes the event wait when a device comes, goes or is set up, also in a
// folder made only after it started.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/sdl/hotplug_watch.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

// True when an event of type arrives; the wait is long enough never to end
// on a loaded machine, so it says only whether one came.
bool Woken(Uint32 type) {
  SDL_Event event;
  while (SDL_WaitEventTimeout(&event, 20000) != 0) {
    if (event.type == type) return true;
  }
  return false;
}

bool NothingPending(Uint32 type) {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, type, type) == 0;
}

TEST(HotplugWatch, WakesTheWaitForEachChangeOfTheDeviceFolder) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  const Uint32 type = SDL_RegisterEvents(1);
  const std::filesystem::path folder = std::filesystem::path(sdltest::MakeTempFolder()) / "input";
  {
    auto watch = sdl::HotplugWatch::Start(folder.string(), type);
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(NothingPending(type));

    std::filesystem::create_directory(folder);  // the folder comes after the watch
    EXPECT_TRUE(Woken(type)) << "the folder made";
    std::ofstream(folder / "event7") << "";
    EXPECT_TRUE(Woken(type)) << "a device come";
    std::filesystem::permissions(folder / "event7", std::filesystem::perms::owner_read);
    EXPECT_TRUE(Woken(type)) << "a device set up";
    std::filesystem::remove(folder / "event7");
    EXPECT_TRUE(Woken(type)) << "a device gone";
  }  // stopped: its thread ends with it
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(HotplugWatch, SaysWhenItCannotWatch) {
  EXPECT_EQ(sdl::HotplugWatch::Start("/nowhere/at/all/input", 0), nullptr);
}

}  // namespace
