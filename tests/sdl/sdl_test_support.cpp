/*
 * Runs the program inside the test process on a real SDL backend, and other programs as child
 * processes, and turns image files into pixels a test can compare. For a run in the process, a
 * scripted backend hands out prepared input and passes drawing and measuring on to the window.
 * When the input ends, a hook throws, the exception unwinds the program, and the screen is
 * composed before the global window state is reset. Backend, hook and window manager are global,
 * so runs must follow one another, never overlap.
 */
#include "tests/sdl/sdl_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/command_line.h"
#include "app/key_script.h"
#include "app/program.h"
#include "platform/api.h"
#include "platform/layer.h"
#include "platform/window_inspect.h"
#include "scores/high_scores.h"
#include "tests/support/rules_fixture.h"
#include "ui/shell.h"

using namespace scores;
using namespace ui;
using namespace app;

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace sdltest {
namespace {

// Thrown by the end-of-input hook and caught in RunInWindow. It derives from nothing, so a handler
// for std::exception in between does not stop it.
struct EndOfScript {};

// The real window for everything shown; the keys from a list, then one
// chance for the test to change what is shown before the input ends.
class ScriptedWindow : public platform::Backend {
 public:
  // Holds the window by reference, so the window must outlive this object. The keys go into a
  // deque because they are taken from the front.
  ScriptedWindow(sdl::SdlBackend& window, std::vector<platform::InputEvent> keys, std::function<void()> then)
      : window_(window), keys_(keys.begin(), keys.end()), then_(std::move(then)) {}

  // Answers in three stages: the queued keys in order, then one call of `then_` if there is one,
  // then the end of input for every further call.
  platform::InputEvent WaitInput() override {
    if (!keys_.empty()) {
      const platform::InputEvent next = keys_.front();
      keys_.pop_front();
      return next;
    }
    if (then_) {
      then_();
      // Cleared so that the next wait reports the end of input instead of running the change
      // again.
      then_ = nullptr;
      // A soft key's release only clears the main window's skip flags; the
      // loop then repaints what `then` invalidated.
      return platform::InputEvent::Up(platform::Key::SoftLeft);
    }
    return platform::InputEvent::EndOfInput();
  }
  void Present(const platform::ScreenImage& screen) override { window_.Present(screen); }
  void PlaySound(std::string_view) override {}
  // Text is measured by the window that draws it, so layout and picture agree.
  int TextWidth(const platform::FontSpec& font, std::wstring_view text) const override {
    return window_.TextWidth(font, text);
  }
  int LineHeight(const platform::FontSpec& font) const override { return window_.LineHeight(font); }

 private:
  sdl::SdlBackend& window_;
  std::deque<platform::InputEvent> keys_;
  std::function<void()> then_;
};

// Runs program with the window as the backend until the keys (and `then`)
// are used up; the screen as composed at the end.
platform::ScreenImage RunInWindow(sdl::SdlBackend& window, std::vector<platform::InputEvent> keys,
                                  const std::function<void()>& then, const std::function<void()>& program) {
  ScriptedWindow scripted(window, std::move(keys), then);
  platform::SetBackend(&scripted);
  // Throwing gets out of the program from whatever depth of calls it waits at, without its having
  // to quit by itself.
  platform::SetEndOfInputHook([] { throw EndOfScript{}; });
  try {
    program();
  } catch (const EndOfScript&) {
  }
  // Reached whether the program returned or was unwound. It must come before the reset below,
  // which would take away what is to be composed.
  platform::ScreenImage shown = platform::ComposeScreen();
  platform::SetEndOfInputHook(nullptr);
  // `scripted` is a local, so the global pointer to it must not survive this function.
  platform::SetBackend(nullptr);
  platform::ResetWindowManager();
  return shown;
}

}  // namespace

std::unique_ptr<sdl::SdlBackend> OpenOffscreen(int scale, bool pixelLook, bool frame) {
  // Set before Open, since SDL reads the drivers when it initialises. The setting stays in this
  // process and child processes inherit it, which is why RunOnDisplay removes the video driver
  // again.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sdl::WindowOptions options;
  options.scale = scale;
  options.pixelLook = pixelLook;
  options.frame = frame;
  std::string error;
  auto window = sdl::SdlBackend::Open(options, error);
  if (window == nullptr) ADD_FAILURE() << error;
  return window;
}

std::string MakeTempFolder() {
  // Removed with everything in them when the test program ends.
  struct Folders {
    std::vector<std::string> paths;
    // The error_code overload keeps a folder that cannot be removed from throwing out of a
    // destructor at exit.
    ~Folders() {
      std::error_code ignored;
      for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
  };
  static Folders made;
  // A writable array, because mkdtemp replaces the X's in place.
  char path[] = "/tmp/trafikon-sdl-XXXXXX";
  if (mkdtemp(path) == nullptr) {
    ADD_FAILURE() << "cannot make a folder in /tmp";
    // Not added to `made`, so /tmp itself is never removed at exit.
    return "/tmp";
  }
  made.paths.emplace_back(path);
  return path;
}

platform::ScreenImage PlayGame(sdl::SdlBackend& window, std::uint32_t seed, const std::string& keys,
                               const std::function<void()>& then) {
  // Games share one process, so state and scores left by an earlier one are cleared first;
  // otherwise the same seed and keys could give another screen.
  ResetProcessState();
  ClearHighScoreTable();
  CommandLine options;
  options.dataDir = MakeTempFolder();
  options.seed = seed;
  if (!PrepareGame(options)) ADD_FAILURE() << "cannot prepare a game in " << options.dataDir;
  const KeyScript script = ParseKeyScriptLines(keys);
  EXPECT_EQ(script.error, "");
  std::vector<platform::InputEvent> events;
  // A step may hold several events; they are joined into one flat list in script order.
  for (const ScriptStep& step : script.steps) events.insert(events.end(), step.events.begin(), step.events.end());

  return RunInWindow(window, std::move(events), then, [] { TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW); });
}

platform::ScreenImage ShowInWindow(sdl::SdlBackend& window, const std::function<void()>& program) {
  return RunInWindow(window, {}, nullptr, program);
}

bool ReadPng(const std::string& file, sdl::Pixels& pixels, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    error = "cannot read " + file + ": " + image.message;
    return false;
  }
  // Chosen between the two libpng calls: the first reads the header, the second converts to this
  // format. At three bytes a pixel, 176 x 220 needs 116160 bytes; the row stride 0 below means
  // rows without padding.
  image.format = PNG_FORMAT_RGB;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr) == 0) {
    error = "cannot read " + file + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

bool ReadXwd(const std::string& file, sdl::Pixels& pixels, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The header: big-endian 32-bit fields, the window's name after them.
  auto field = [&bytes](std::size_t index) -> std::uint32_t {
    std::uint32_t value = 0;
    // The cast keeps a byte such as 0xFF from being sign-extended over the higher bits. Bytes 00
    // 00 00 64 (hex) give 100.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[index * 4 + i]);
    return value;
  };
  constexpr std::size_t kFields = 25;
  // `field` does not check its range, so this must come before its first use.
  if (bytes.size() < kFields * 4) {
    error = file + " is no window dump";
    return false;
  }
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  // Colour entries of 12 bytes each lie between header and pixels: a header of 107 bytes and 256
  // colours put the first pixel at 3179.
  const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
  // These bounds keep the loop below inside `bytes`: all rows must fit in the file and each row
  // must hold its pixels. A row may be longer than its pixels, so the loop steps by bytesPerLine.
  if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width == 0 || width > 16384 || height > 16384 ||
      start + std::size_t{bytesPerLine} * height > bytes.size() || bytesPerLine < width * (bitsPerPixel / 8)) {
    error = file + ": not a TrueColor dump this test reads (" + std::to_string(bitsPerPixel) + " bits a pixel)";
    return false;
  }
  pixels.width = static_cast<int>(width);
  pixels.height = static_cast<int>(height);
  pixels.rgb.resize(std::size_t{width} * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t at = start + y * bytesPerLine + x * (bitsPerPixel / 8);
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < bitsPerPixel / 8; ++i) {
        const std::uint32_t byte = static_cast<std::uint8_t>(bytes[at + i]);
        // Order 0 puts the lowest byte first: 33 22 11 00 gives 0x00112233, as does 00 11 22 33 in
        // the other order. The result is then split into red 11, green 22, blue 33.
        value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bitsPerPixel / 8 - 1 - i));
      }
      std::uint8_t* rgb = pixels.rgb.data() + (y * width + x) * 3;
      rgb[0] = static_cast<std::uint8_t>(value >> 16);
      rgb[1] = static_cast<std::uint8_t>(value >> 8);
      rgb[2] = static_cast<std::uint8_t>(value);
    }
  }
  return true;
}

int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment, std::string& err) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  // Never the settings or the window place of whoever runs the tests, and
  // nothing written into their home; a test may still give its own.
  const std::string own = MakeTempFolder();
  std::vector<std::string> settings = {"XDG_CONFIG_HOME=" + own + "/config", "XDG_STATE_HOME=" + own + "/state"};
  // The caller's settings come last, so they replace the defaults of the same name.
  settings.insert(settings.end(), environment.begin(), environment.end());
  for (const std::string& setting : settings) {
    // The name keeps its '=', so that PATH= does not also match PATHEXT=. A setting that is
    // nothing but its name only removes the variable.
    const std::string name = setting.substr(0, setting.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    if (setting.size() > name.size()) env.push_back(setting);
  }
  // Both lists point into the strings of `args` and `env`, which must stay unchanged until the
  // spawn, and both end with a null pointer.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // A file takes any amount of output without a reader, so the child cannot block on a full pipe
  // while it is waited for.
  const std::string errFile = MakeTempFolder() + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error directly. The result is -1 here, with `err` untouched, and also
  // for a child ended by a signal.
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(errFile);
  std::ostringstream text;
  text << in.rdbuf();
  err = text.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunOnDisplay(const std::string& script, const std::string& folder, const std::string& screen, int seconds,
                 std::string& err, const std::vector<std::string>& environment) {
  // The empty video driver undoes the offscreen one OpenOffscreen may have set, so SDL picks the X
  // display.
  std::vector<std::string> settings = {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy",
                                       "LSAN_OPTIONS=suppressions=" TRAFIKON_SOURCE_DIR "/tests/sdl/lsan_suppressions.txt"};
  settings.insert(settings.end(), environment.begin(), environment.end());
  return RunProgram({"timeout", std::to_string(seconds), "xvfb-run", "-a", "-s", "-screen 0 " + screen, "sh", script,
                     TRAFIKON_BINARY, folder},
                    settings, err);
}

sdl::FontBook* FontsSuite::fonts_ = nullptr;

void FontsSuite::SetUpTestSuite() {
  setenv("XDG_CACHE_HOME", MakeTempFolder().c_str(), 1);
  std::string error;
  // The suite owns the raw pointer until TearDownTestSuite deletes it. The cache folder is set
  // first so that opening the fonts already uses it.
  fonts_ = sdl::FontBook::Open(error).release();
  ASSERT_NE(fonts_, nullptr) << error;
}

void FontsSuite::TearDownTestSuite() {
  // Before TTF_Quit, as SDL_ttf wants fonts closed while the library is still initialised.
  delete fonts_;
  fonts_ = nullptr;
  TTF_Quit();
}

}  // namespace sdltest
