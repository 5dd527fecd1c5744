// Text put on the canvas comes out exactly as SDL's blending gives it,
// whether the canvas copies what it blended once onto a known colour or
// blends it anew: on one colour, across two, over other text, half clipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>

#include "platform/backend/sdl/canvas.h"

namespace {

using sdl::SurfacePtr;

SurfacePtr NewSurface(int w, int h, Uint32 format) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

// A text-like picture: transparent, opaque and half-covered pixels of one colour.
SurfacePtr Text(std::uint32_t rgb, int w, int h) {
  SurfacePtr s = NewSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
  auto* p = static_cast<std::uint32_t*>(s->pixels);
  for (int i = 0; i < w * h; ++i) {
    const std::uint32_t alpha = (i * 37 % 7 == 0) ? 0 : (i * 11 % 5 == 0 ? 255 : static_cast<std::uint32_t>(i * 53 % 256));
    p[i] = (alpha << 24) | rgb;
  }
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<std::uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<std::uint8_t*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0) {
      return false;
    }
  }
  return true;
}

TEST(CanvasBlit, GivesExactlyWhatBlendingGives) {
  constexpr int kScale = 2;
  struct Case {
    const char* what;
    std::function<void(sdl::Canvas&)> before;  // drawn on the canvas first
    int x, y;                                  // of the text, in output pixels
    platform::Rect clip;                       // handset pixels
  };
  const Case cases[] = {
      {"on one colour", [](sdl::Canvas& c) { c.Fill({0, 0, 40, 30}, {255, 255, 255}); }, 6, 8, {0, 0, 40, 30}},
      {"on another colour", [](sdl::Canvas& c) { c.Fill({0, 0, 40, 30}, {0, 0x33, 0x99}); }, 6, 8, {0, 0, 40, 30}},
      {"across two colours", [](sdl::Canvas& c) {
         c.Fill({0, 0, 40, 30}, {255, 255, 255});
         c.Fill({0, 0, 12, 30}, {255, 0, 0});
       }, 6, 8, {0, 0, 40, 30}},
      {"on what the canvas did not fill", [](sdl::Canvas&) {}, 6, 8, {0, 0, 40, 30}},
      {"over a focus frame", [](sdl::Canvas& c) {
         c.Fill({0, 0, 40, 30}, {255, 255, 255});
         c.DottedFrame({4, 5, 30, 20});
       }, 6, 8, {0, 0, 40, 30}},
      {"half clipped", [](sdl::Canvas& c) { c.Fill({0, 0, 40, 30}, {255, 255, 255}); }, 6, 8, {0, 0, 14, 9}},
      {"over the edge", [](sdl::Canvas& c) { c.Fill({0, 0, 40, 30}, {255, 255, 255}); }, 60, 50, {0, 0, 40, 30}},
  };
  const SurfacePtr first = Text(0x102030, 24, 10);
  const SurfacePtr second = Text(0xF0E0D0, 24, 10);
  for (const Case& c : cases) {
    SurfacePtr drawn = NewSurface(40 * kScale, 30 * kScale, SDL_PIXELFORMAT_RGB888);
    SurfacePtr expected = NewSurface(40 * kScale, 30 * kScale, SDL_PIXELFORMAT_RGB888);
    sdl::Canvas canvas(drawn.get(), kScale, false);
    sdl::Canvas plain(expected.get(), kScale, false);
    c.before(canvas);
    c.before(plain);
    sdl::BlendedText once, again;
    // Twice each, the second over the first, and again: the copy kept is
    // used the second time on the same colour.
    for (int round = 0; round < 2; ++round) {
      canvas.Blit(first.get(), once, c.x, c.y, c.clip);
      canvas.Blit(second.get(), again, c.x + 5, c.y + 3, c.clip);
    }
    const SDL_Rect clipArea{c.clip.left * kScale, c.clip.top * kScale, (c.clip.right - c.clip.left) * kScale,
                            (c.clip.bottom - c.clip.top) * kScale};
    SDL_SetClipRect(expected.get(), &clipArea);
    for (int round = 0; round < 2; ++round) {
      SDL_Rect at{c.x, c.y, 0, 0};
      SDL_BlitSurface(first.get(), nullptr, expected.get(), &at);
      at = {c.x + 5, c.y + 3, 0, 0};
      SDL_BlitSurface(second.get(), nullptr, expected.get(), &at);
    }
    EXPECT_TRUE(SamePixels(drawn.get(), expected.get())) << c.what;
  }
}

}  // namespace
