// How long the window takes to repaint the game's main screen: seed 7 played
// to day 1, then the screen drawn again and again as when it is uncovered.
//   bench_repaint [--pixels] [--frame] [--scale N] [--repaints N]
// Prints the median and the fastest and slowest tenth of the repaints, in µs,
// and how many strings those repaints rasterised (none, once they are kept).
// The screen alone unless --frame, as the floor draws no phone body. Each
// repaint is what a new screen of the same texts costs: the body stays.
// SDL_VIDEODRIVER decides where the window goes (offscreen, x11 under Xvfb).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/api.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/layer.h"
#include "ui/shell.h"

namespace {

struct Done {};

// The window for everything shown, the keys from a list; once they are
// played, the repaints are timed and the input ends.
class Bench : public platform::Backend {
 public:
  Bench(sdl::SdlBackend& window, int repaints) : window_(window), repaints_(repaints) {
    using platform::InputEvent;
    using platform::Key;
    for (Key key : {Key::SoftRight, Key::Action, Key::Down, Key::Action}) {
      keys_.push_back(InputEvent::Down(key));
      keys_.push_back(InputEvent::Up(key));
    }
  }
  platform::InputEvent WaitInput() override {
    if (!keys_.empty()) {
      const platform::InputEvent next = keys_.front();
      keys_.pop_front();
      return next;
    }
    Measure();
    return platform::InputEvent::EndOfInput();
  }
  void Present(const platform::ScreenImage& screen) override { window_.Present(screen); }
  void PlaySound(std::string_view) override {}
  int TextWidth(const platform::FontSpec& font, std::wstring_view text) const override {
    return window_.TextWidth(font, text);
  }
  int LineHeight(const platform::FontSpec& font) const override { return window_.LineHeight(font); }

 private:
  void Measure() {
    window_.Repaint();  // the first after the keys may still rasterise
    const long before = window_.RasterisedTexts();
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(repaints_));
    for (int i = 0; i < repaints_; ++i) {
      const auto start = std::chrono::steady_clock::now();
      window_.Repaint();
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    const auto at = [&us](double share) { return us[static_cast<std::size_t>(share * static_cast<double>(us.size() - 1))]; };
    std::printf("repaint_us median %.1f p10 %.1f p90 %.1f rasterised %ld\n", at(0.5), at(0.1), at(0.9),
                window_.RasterisedTexts() - before);
  }
  sdl::SdlBackend& window_;
  int repaints_;
  std::deque<platform::InputEvent> keys_;
};

}  // namespace

int main(int argc, char** argv) {
  sdl::WindowOptions options;
  options.scale = 3;
  options.frame = false;
  int repaints = 2000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pixels") == 0) {
      options.pixelLook = true;
    } else if (std::strcmp(argv[i], "--frame") == 0) {
      options.frame = true;
    } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      options.scale = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--repaints") == 0 && i + 1 < argc) {
      repaints = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_repaint [--pixels] [--frame] [--scale N] [--repaints N]\n");
      return 2;
    }
  }
  // Nothing of the user's: a fresh data folder, and the font choice kept in it.
  char folder[] = "/tmp/bench-repaint-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::perror("bench_repaint: a folder in /tmp");
    return 1;
  }
  setenv("XDG_CACHE_HOME", folder, 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::CommandLine command;
  command.dataDir = folder;
  command.seed = 7;
  int code = 0;
  std::string error;
  auto window = sdl::SdlBackend::Open(options, error);
  if (window == nullptr) {
    std::fprintf(stderr, "bench_repaint: %s\n", error.c_str());
    code = 1;
  } else if (!app::PrepareGame(command)) {
    code = 1;
  } else {
    Bench bench(*window, repaints);
    platform::SetBackend(&bench);
    platform::SetEndOfInputHook([] { throw Done{}; });
    try {
      ui::TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW);
    } catch (const Done&) {
    }
    platform::SetEndOfInputHook(nullptr);
    platform::SetBackend(nullptr);
  }
  window.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return code;
}
