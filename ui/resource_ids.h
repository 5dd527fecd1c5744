// Short names for the resources and commands the screens use; the numbers
// themselves live with the resources.
#pragma once

#include "resources/game_resources.h"

namespace ui {

inline constexpr UINT kStringTitle = resources::IDS_APP_TITLE;
inline constexpr UINT kStringDrugsHelp = resources::IDS_HELP_DRUGS;  // must load for start-up to go on

// A bar and the Command function of its screen belong together: kBarScores goes with
// kCommandScoresOk and kCommandClearScores, kBarOk on the finance screen with kCommandOk. Changing
// the bar means checking which commands the screen answers.
inline constexpr UINT kBarMain = resources::IDR_MAIN_BAR;
inline constexpr UINT kBarOkCancel = resources::IDR_OK_CANCEL_BAR;
inline constexpr UINT kBarScores = resources::IDR_OK_CLEAR_BAR;
inline constexpr UINT kBarOk = resources::IDR_OK_BAR;
inline constexpr UINT kBarFight = resources::IDR_STAY_RUN_BAR;
inline constexpr UINT kBarTrading = resources::IDR_OK_HELP_BAR;

// Commands reach a window in the low word of wParam. Those handled in the same switch need
// different numbers, or the switch does not compile.
inline constexpr UINT kCommandNew = resources::IDM_NEW;
inline constexpr UINT kCommandOk = resources::IDM_OK;
inline constexpr UINT kCommandCancel = resources::IDM_CANCEL;
inline constexpr UINT kCommandScoresOk = resources::IDM_SCORES_OK;
inline constexpr UINT kCommandClearScores = resources::IDM_CLEAR;
inline constexpr UINT kCommandHighScores = resources::IDM_HIGH_SCORES;
// Run and Stay are two of the three fight choices; the third, fighting back, has no name here
// because it arrives as IDOK.
inline constexpr UINT kCommandRun = resources::IDM_RUN;
inline constexpr UINT kCommandStay = resources::IDM_STAY;
inline constexpr UINT kCommandJet = resources::IDM_JET;
inline constexpr UINT kCommandFile = resources::IDM_FILE;
inline constexpr UINT kCommandExit = resources::IDM_EXIT;
inline constexpr UINT kCommandEndGame = resources::IDM_END_GAME;
inline constexpr UINT kCommandSounds = resources::IDM_SOUNDS;
inline constexpr UINT kCommandHelp = resources::IDM_HELP;
inline constexpr UINT kCommandTradingHelp = resources::IDM_HELP_SOFTKEY;
inline constexpr UINT kCommandAbout = resources::IDM_ABOUT;

}  // namespace ui
