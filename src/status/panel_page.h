// The Panel tab: the status box with its Status button, the panel commands
// and the settings that Apply sends.
#ifndef TELVANE_STATUS_PANEL_PAGE_H
#define TELVANE_STATUS_PANEL_PAGE_H

#include <windows.h>

#include "ui/choice_item.h"

// Energy Save Time: minutes shown and sent.
extern const ChoiceItem kEnergySaveChoices[];

INT_PTR CALLBACK PanelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

#endif
