// Fuzz target: any bytes as a settings file. Reading never fails; at most one
// message a line, in order, naming a line of the text, printable; every key
// chosen has one or two names the window system knows, and no name is
// chosen for two keys; a good line added at the end still counts.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_file.h"

using namespace app;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "settings file: %s\n", what.c_str());
  std::abort();
}

std::string Known(std::string_view name, const std::vector<std::string>& names) {
  for (const std::string& known : names) {
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(known[i]));
    }
    if (same) return known;
  }
  return {};
}

const KeyNames kNames{
    [](std::string_view name) { return Known(name, {"Q", "W", "K", "F1", "F3", "F12", "Space", "Keypad 8"}); },
    [](std::string_view name) { return Known(name, {"a", "b", "x", "leftshoulder", "dpup"}); },
};

void CheckChoices(const std::map<platform::Key, std::vector<std::string>>& choices, bool buttons) {
  std::map<std::string, platform::Key> owner;
  for (const auto& [key, names] : choices) {
    if (names.empty() || names.size() > 2) Fail("a key with " + std::to_string(names.size()) + " names");
    for (const std::string& name : names) {
      if ((buttons ? kNames.button(name) : kNames.pcKey(name)) != name) Fail("a name not as SDL spells it: " + name);
      if (!owner.emplace(name, key).second) Fail(name + " chosen twice");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;
  const SettingsRead read = ReadSettings(text, kNames);
  int last = 0;
  for (const SettingsMessage& message : read.messages) {
    if (message.line <= last || message.line > lines) {
      Fail("message for line " + std::to_string(message.line) + " after " + std::to_string(last) + " of " +
           std::to_string(lines));
    }
    last = message.line;
    if (message.text.empty()) Fail("an empty message");
    for (const char c : message.text) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Fail("a control byte in: " + message.text);
    }
    if (message.text.size() > 400) Fail("a message too long to read: " + message.text.substr(0, 100));
  }
  if (const auto scale = read.settings.scale; scale && (*scale < 1 || *scale > 16)) Fail("scale out of range");
  CheckChoices(read.settings.keys.pcKeys, false);
  CheckChoices(read.settings.keys.buttons, true);

  // Whatever came before, a fresh section and a good line after it count.
  const SettingsRead more = ReadSettings(std::string(text) + "\n[window]\nframe = no\n", kNames);
  if (more.settings.frame != (read.settings.frame ? read.settings.frame : std::optional<bool>(false))) {
    Fail("a good line at the end was lost");
  }
  return 0;
}
