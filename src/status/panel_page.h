// The Panel tab: the status box with its Status button, the panel commands
// and the settings that Apply sends.
#ifndef TELVANE_STATUS_PANEL_PAGE_H
#define TELVANE_STATUS_PANEL_PAGE_H

#include <windows.h>

#include "status/panel_state.h"

// The record of the Panel tab `page`.
PanelPageState* PanelOf(HWND page);

// Its dialog parameter is its PanelPageState.
INT_PTR CALLBACK PanelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

#endif
