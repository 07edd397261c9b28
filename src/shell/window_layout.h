// Placing windows: centring on the screen and hosting dialog pages in a tab
// control.
#ifndef TELVANE_SHELL_WINDOW_LAYOUT_H
#define TELVANE_SHELL_WINDOW_LAYOUT_H

#include <windows.h>

#include "shell/app_state.h"

// Moves the window to the middle of the display, keeping its size.
void CenterOnScreen(HWND window);

// Inserts tab `index` with `text` and creates dialog `dialogId` as a page of
// the tab control, placed inside it below the tabs, hidden. With a dialog
// procedure the page gets `state` as its parameter; without one it is made
// with neither. Returns the page.
HWND AddTabPage(AppState* state, HWND tab, int dialogId, const char* text, int index,
                DLGPROC procedure);

#endif
