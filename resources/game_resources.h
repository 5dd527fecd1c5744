// The program's resources: string table, menus with their soft-key bars, and
// the one dialog template of every screen. RegisterGameResources makes them
// what the resource calls of platform/api.h read.
#pragma once

#include "platform/api.h"

namespace resources {

// String ids
inline constexpr UINT IDS_APP_TITLE = 103;
inline constexpr UINT IDS_HELP_DRUGS = 104;
inline constexpr UINT IDS_HELP_GUNS = 105;
inline constexpr UINT IDS_HELP_MAIN = 106;
inline constexpr UINT IDS_FILE = 40003;
inline constexpr UINT IDS_OK = 40007;
inline constexpr UINT IDS_CANCEL = 40014;
inline constexpr UINT IDS_CLEAR = 40020;
inline constexpr UINT IDS_HELP = 40028;
inline constexpr UINT IDS_RUN = 40036;
inline constexpr UINT IDS_STAY = 40039;
inline constexpr UINT IDS_JET = 40040;
inline constexpr UINT IDS_END_GAME = 40050;

// The dialog template every screen is built on.
inline constexpr WORD IDD_SCREEN = 105;

// Soft-key bars (each with the menu of the same number)
inline constexpr UINT IDR_MAIN_BAR = 101;
inline constexpr UINT IDR_OK_CANCEL_BAR = 106;
inline constexpr UINT IDR_OK_CLEAR_BAR = 107;
inline constexpr UINT IDR_OK_HELP_BAR = 109;
inline constexpr UINT IDR_OK_BAR = 112;
inline constexpr UINT IDR_STAY_RUN_BAR = 115;
inline constexpr UINT IDR_END_GAME_BAR = 116;

// Commands of the bars and menus
inline constexpr UINT IDM_NEW = 40004;
inline constexpr UINT IDM_OK = 40011;
inline constexpr UINT IDM_CANCEL = 40012;
inline constexpr UINT IDM_SCORES_OK = 40016;
inline constexpr UINT IDM_CLEAR = 40018;
inline constexpr UINT IDM_HIGH_SCORES = 40021;
inline constexpr UINT IDM_HELP_SOFTKEY = 40026;
inline constexpr UINT IDM_RUN = 40034;
inline constexpr UINT IDM_STAY = 40037;
inline constexpr UINT IDM_JET = 40041;
inline constexpr UINT IDM_FILE = 40042;
inline constexpr UINT IDM_EXIT = 40043;
inline constexpr UINT IDM_END_GAME = 40049;
inline constexpr UINT IDM_SOUNDS = 40053;
inline constexpr UINT IDM_HELP = 40054;
inline constexpr UINT IDM_ABOUT = 40055;

void RegisterGameResources();

}  // namespace resources
