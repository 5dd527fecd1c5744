// The news of the last trip, shown under the status on the main screen.
#pragma once

namespace rules {

inline constexpr int kMessageLogSize = 300;  // terminator included

extern wchar_t MessageLog[kMessageLogSize];

// Appends at the end; text that does not fit is cut short (the rules never
// produce that much in one trip).
void AppendToLog(const wchar_t* text);
void ClearLog();

}  // namespace rules
