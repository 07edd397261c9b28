// The Panel tab: the status box with its Status button, the panel commands
// and the settings that Apply sends.
#ifndef TELVANE_STATUS_PANEL_PAGE_H
#define TELVANE_STATUS_PANEL_PAGE_H

#include <windows.h>

#include "device/printer_connection.h"
#include "model/status_list.h"
#include "ui/printer_command.h"

// The tab's record.
struct PanelPageState {
    HINSTANCE instance;
    PrinterConnection* printer;  // the program's connection, borrowed
    StatusList status;
    // Display Configuration Page: the steps that show the printer's
    // information and their window's record, given by whoever hosts the tab.
    PrinterSteps displayConfiguration;
    void* configuration;
};

// The record of the Panel tab `page`.
PanelPageState* PanelOf(HWND page);

// Its dialog parameter is its PanelPageState.
INT_PTR CALLBACK PanelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

#endif
