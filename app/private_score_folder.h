// A score file of a run's own, in a private temporary folder: a replay that
// brings the scores its game began with, and a journal caught up with, save
// there, never into the player's score file.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// The folder, holding the score file with `bytes`, its trailing '/'
// included; empty, with error set (naming them as `what`), when it cannot be
// made. The caller removes it.
std::filesystem::path MakePrivateScoreFolder(const std::string& bytes, const std::string& what, std::string& error);

}  // namespace app
