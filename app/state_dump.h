// The game's state as one JSON object, for --dump-state and the replay tests.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// screen: the title of the window on top; draws: generator values drawn so far.
std::string StateDumpJson(const std::wstring& screen, std::uint64_t draws);

// Writes the dump of the state now into file; false, after saying why on
// stderr, when it cannot.
bool WriteStateDump(const std::string& file, const std::wstring& screen);

}  // namespace app
