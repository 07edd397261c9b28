#include "ui/printer_command.h"

#include "device/printer_connection.h"
#include "resources/resource.h"
#include "ui/ui_text.h"

bool RunPrinterCommand(HWND window, AppState* state, PrinterSteps steps, AfterSteps after) {
    SetPrinterTarget();
    if (!OpenPrinterDevice()) {
        ShowMessage(state->instance, window, IDS_MSG_OPEN_USB_IS_FAILED, MB_OK);
        return false;
    }
    steps(window, state);
    if (after == CLOSE_PRINTER) {
        ClosePrinterDevice();
    }
    return true;
}

void ReportCommand(HINSTANCE instance, HWND owner, bool acknowledged, UINT successMessage) {
    ShowMessage(instance, owner, acknowledged ? successMessage : IDS_MSG_SEND_COMMAND_TO_F_W,
                MB_OK);
}
