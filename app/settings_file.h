// The player's settings file, trafikon.ini: the window's scale, fullscreen,
// pixel look and frame, whether to resume a game, and their own PC keys and controller buttons. Read
// from text alone; every bad line is told and ignored, the rest kept.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/handset_keys.h"

namespace app {

struct Settings {
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> pixelLook;
  std::optional<bool> frame;
  std::optional<bool> resume;  // [game]: offer to resume a game that did not end
  platform::KeyChoices keys;
};

// What a window system calls its keys and buttons: the name as it spells it
// ("q" -> "Q"), or empty for a name it does not know.
struct KeyNames {
  std::function<std::string(std::string_view)> pcKey;
  std::function<std::string(std::string_view)> button;
};

struct SettingsMessage {
  int line = 0;  // from 1
  std::string text;
};

struct SettingsRead {
  Settings settings;
  std::vector<SettingsMessage> messages;
};

SettingsRead ReadSettings(std::string_view text, const KeyNames& names);

// $XDG_CONFIG_HOME/trafikon/trafikon.ini, else ~/.config/trafikon/trafikon.ini;
// empty when neither folder is known.
std::string SettingsFilePath();

// Reads the file at `path` (absent: the defaults, nothing said; unreadable:
// the defaults, said); each bad line is told on standard error with the
// file's name and its number, unless tell is false (a second reading, by a
// part of the program that needs one setting of it).
Settings LoadSettings(const std::string& path, const KeyNames& names, bool tell = true);

}  // namespace app
