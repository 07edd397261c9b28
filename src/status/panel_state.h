// The Panel tab's record: what the tab and its status box work on.
#ifndef TELVANE_STATUS_PANEL_STATE_H
#define TELVANE_STATUS_PANEL_STATE_H

#include <windows.h>

#include "device/printer_connection.h"
#include "model/status_list.h"
#include "ui/printer_command.h"

struct PanelPageState {
    HINSTANCE instance;
    PrinterConnection* printer;  // the program's connection, borrowed
    StatusList status;
    // Display Configuration Page: the steps that show the printer's
    // information and their window's record, given by whoever hosts the tab.
    PrinterSteps displayConfiguration;
    void* configuration;
};

#endif
