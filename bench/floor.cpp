// The floor the window is measured against: a bare SDL2 + SDL_ttf program
// that opens a 3x handset-sized window on the software renderer and draws one
// line of text.
//   bench_floor           waits for events until the window closes
//   bench_floor --once    ends right after the first frame
//   bench_floor --keys N  handles N key presses (down and up), redrawing for
//                         each, and prints how many events a second
//   bench_floor --redraws N  redraws N times and prints the mean ns of one
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";

void Draw(SDL_Renderer* renderer, SDL_Texture* text, int width, int height) {
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect at{12, 12, width, height};
  SDL_RenderCopy(renderer, text, nullptr, &at);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
  const long keys = argc > 2 && std::strcmp(argv[1], "--keys") == 0 ? std::atol(argv[2]) : 0;
  const long redraws = argc > 2 && std::strcmp(argv[1], "--redraws") == 0 ? std::atol(argv[2]) : 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 176 * 3, 220 * 3, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  TTF_Font* font = TTF_OpenFont(kFont, 36);
  if (renderer == nullptr || font == nullptr) {
    std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Officer HardAss is chasing you!", SDL_Color{0, 0, 0, 255});
  SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, surface);
  const int width = surface->w;
  const int height = surface->h;
  SDL_FreeSurface(surface);
  Draw(renderer, text, width, height);

  if (redraws > 0) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < redraws; ++i) Draw(renderer, text, width, height);
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(took.count() / redraws));
  } else if (keys > 0) {
    const auto start = std::chrono::steady_clock::now();
    long handled = 0;
    for (long i = 0; i < keys * 2; ++i) {
      SDL_Event event{};
      event.type = i % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.scancode = SDL_SCANCODE_DOWN;
      SDL_PushEvent(&event);
      while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
          ++handled;
          Draw(renderer, text, width, height);
        }
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.0f\n", static_cast<double>(handled) / seconds);
  } else if (!once) {
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        Draw(renderer, text, width, height);
      }
    }
  }
  SDL_DestroyTexture(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
