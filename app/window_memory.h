// The window as the last run left it (place, size, scale, fullscreen), kept
// in a small file of its own so that the player's settings file is never
// rewritten: $XDG_STATE_HOME/trafikon/window.ini.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct WindowMemory {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int scale = 1;
  bool fullscreen = false;
  bool operator==(const WindowMemory&) const = default;
};

// The file's text, and back; nullopt for a text this program did not write.
std::string WindowMemoryText(const WindowMemory& memory);
std::optional<WindowMemory> ParseWindowMemory(std::string_view text);

// $XDG_STATE_HOME/trafikon/window.ini, else ~/.local/state/trafikon/window.ini;
// empty when neither folder is known.
std::string WindowMemoryPath();

// Absent: nothing, silently; unreadable or not ours: nothing, said on stderr.
std::optional<WindowMemory> LoadWindowMemory(const std::string& path);
// Writes a temporary file beside it and renames it over the old one, so a
// crash leaves the old file or the new, never half of one; the folder is
// made if missing. False with a message.
bool SaveWindowMemory(const std::string& path, const WindowMemory& memory, std::string& error);

}  // namespace app
