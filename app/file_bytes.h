// A whole file's bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// nullopt when the file cannot be opened or read.
std::optional<std::string> FileBytes(const std::filesystem::path& file);

}  // namespace app
