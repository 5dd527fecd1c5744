// "High Scores": the ten best results as a list, and clearing them.
#pragma once

namespace ui {

inline constexpr wchar_t kHighScoresTitle[] = L"High Scores";

// Runs the screen over the active window; the table is read as it is in memory.
void ShowHighScoreScreen();

}  // namespace ui
