// The configuration page window: what the printer tells about itself on
// seven tabs, and the Save button that writes it as a report.
#ifndef TELVANE_INFO_CONFIG_PAGE_H
#define TELVANE_INFO_CONFIG_PAGE_H

#include <windows.h>

#include "device/printer_connection.h"
#include "model/info_records.h"

enum { CONFIG_PAGE_COUNT = 8 };  // room for the seven pages

// The window's record: the six information records, there only while the
// window is shown, and its tab control and pages.
struct ConfigPageState {
    HINSTANCE instance;
    InfoRecords records;
    HWND tabControl;
    HWND pages[CONFIG_PAGE_COUNT];
};

// The configuration page command (printer steps; `configPage` is the
// window's ConfigPageState), run while the printer is open: allocates the six
// information records, reads them all, shows the window modally (owned by
// `owner`) with the printer still open, and frees the records when it
// closes. When a record cannot be allocated, the printer is closed and
// IDS_MSG_SEND_COMMAND_TO_F_W is shown instead.
void DisplayConfigurationPage(HWND owner, PrinterConnection* printer, void* configPage);

INT_PTR CALLBACK ConfigPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
