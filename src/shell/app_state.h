// The one application record: created zero-filled at start-up, lives for the
// whole process. The main window keeps it in its DWL_USER slot; each page
// borrows its own part of it.
#ifndef TELVANE_SHELL_APP_STATE_H
#define TELVANE_SHELL_APP_STATE_H

#include <windows.h>

#include <stdint.h>

#include "device/printer_connection.h"
#include "info/config_page.h"
#include "service/settings_page.h"
#include "status/panel_page.h"

struct AppState {
    HINSTANCE instance;
    int32_t panelShown;
    HWND tabControl;
    HWND panelPage;
    HWND userServicePage;
    HWND serviceModePage;  // null until the access code has been typed
    int32_t serviceModeShown;
    // The connection to the printer: one for the process, borrowed by the
    // pages for their commands.
    PrinterConnection printer;
    // The records of the windows the shell opens.
    PanelPageState panel;
    ServicePageState service;
    ConfigPageState config;
};

// The record of the main window.
AppState* AppStateOf(HWND window);

// Hands each page's record its share of the process: the module instance,
// the connection, and the Panel tab's way to the configuration page.
void ConnectPageRecords(AppState* state);

#endif
