// The configuration page window: what the printer tells about itself on
// seven tabs, and the Save button that writes it as a report.
#ifndef TELVANE_INFO_CONFIG_PAGE_H
#define TELVANE_INFO_CONFIG_PAGE_H

#include <windows.h>

#include "ui/app_state.h"
#include "ui/ui_text.h"

// The configuration page command, run while the printer is open: allocates
// the six information records, reads them all, shows the window modally
// (owned by `owner`) and frees the records when it closes. When a record
// cannot be allocated, the printer is closed and message 25 is shown instead.
void DisplayConfigurationPage(HWND owner, AppState* state);

// The labels of configuration page `page` (its index in tab order): each
// control with the string it shows. Null for no such page.
const ControlText* ConfigPageLabels(int page, size_t* count);

INT_PTR CALLBACK ConfigPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
