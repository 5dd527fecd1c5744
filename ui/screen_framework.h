// What every screen shares: the process-wide handles and texts that the shell
// fills at start-up, the one way a screen is opened, help boxes, sound
// effects and the list navigation of the two-list screens.
#pragma once

#include "platform/api.h"

namespace ui {

inline constexpr int kAppCaptionSize = 20;  // terminator included
inline constexpr int kHelpTextSize = 300;   // terminator included

extern HINSTANCE appInstance;  // every resource lookup and window creation uses it
extern wchar_t appCaption[kAppCaptionSize];  // "Trafikon": main window and message boxes
extern HWND mainWindow;
extern HWND healthBar;  // the main screen's health bar
extern wchar_t helpText[kHelpTextSize];
extern HFONT fontBold;
extern HFONT fontNormal;
extern HFONT fontSmall;
extern HWND focusedList;  // on the two-list screens, the list with the focus
extern HWND entryField;   // the entry field of the open amount, selling or name dialog
// The open screen, which the rules' boxes of MessageOwner::OpenScreen belong
// to; null when only the main window shows.
extern HWND currentScreen;

// Runs the procedure modally on the screen template (resource 105) with the
// owner; returns what the screen passed to EndDialog, or -1 when the template
// is missing.
INT_PTR RunScreen(DLGPROC procedure, HWND owner);

// Topic 1 (drug market), 2 (gun shop) or 3 (main window): the help text in an
// OK box owned by the active window. Any other topic shows nothing.
void ShowHelp(int topic);

// The handset side of the requests PlaySound and CloseActiveScreen of
// rules/screen_requests.h.
//
// Plays the file from the program folder, asynchronously, only while sounds
// are on; with sounds off nothing is looked up or opened.
void PlaySoundFile(const wchar_t* fileName);
// EndDialog on the active window with the result.
void EndActiveScreen(int result);

// Selects and focuses row 0 of focusedList when it has no selected row.
void EnsureListSelection();
// From a list's LVN_KEYDOWN: Up on the first row (or with none selected)
// selects and focuses the last row; Down on the last row selects row 0 and
// leaves no row focused. Every other case is left to the list.
void WrapListSelection(HWND list, UINT key);

}  // namespace ui
