// What --help, a key script's error and the README say of the keys, made from
// the key table so that they never disagree with it.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/handset_keys.h"

namespace platform {

// The text of each key in order, except that a run of the digit keys is one
// item: the first key's text, `range`, the last one's ("0 .. 9").
std::vector<std::string> KeyItems(std::span<const HandsetKey> keys, std::string_view range,
                                  const std::function<std::string(const HandsetKey&)>& text);

// The key-script words as a key script's error lists them:
// "action up ... 0-9 star hash".
std::string KeyScriptWordList();

// The key part of --help: the key-script words, the keys in the window and
// the gamepad's buttons.
std::string HandsetKeysHelp();

}  // namespace platform
