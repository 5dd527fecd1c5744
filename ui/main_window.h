// Inside the shell: the main window's procedure and the bar it carries.
#pragma once

#include "platform/api.h"

namespace ui {

namespace shell {

// The soft-key bar currently attached to the main window.
extern HWND menuBar;

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace shell

}  // namespace ui
