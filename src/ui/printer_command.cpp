/*
 * Runs a button's printer command on a newly opened connection and turns outcomes into message
 * boxes: RunPrinterCommand wraps the steps in open and close, while ReportCommand and TellInfoRead
 * pick the message.
 */
#include "ui/printer_command.h"

#include "resources/resource.h"
#include "ui/ui_text.h"

bool RunPrinterCommand(HWND window, HINSTANCE instance, PrinterConnection* printer,
                       PrinterSteps steps, void* record, AfterSteps after) {
    SetPrinterTarget(printer);
    if (!OpenPrinterDevice(printer)) {
        ShowMessage(instance, window, IDS_MSG_OPEN_USB_IS_FAILED, MB_OK);
        return false;
    }
    // The steps run only after a successful open. The result stays true even when the steps fail,
    // so the steps must report their own outcome.
    steps(window, printer, record);
    if (after == CLOSE_PRINTER) {
        ClosePrinterDevice(printer);
    }
    return true;
}

void ReportCommand(HINSTANCE instance, HWND owner, bool acknowledged, UINT successMessage) {
    ShowMessage(instance, owner, acknowledged ? successMessage : IDS_MSG_SEND_COMMAND_TO_F_W,
                MB_OK);
}

void TellInfoRead(void* teller, TextRecordKind, InfoReadResult result) {
    const ReadTeller* to = static_cast<const ReadTeller*>(teller);
    // Only INFO_NO_REPLY and INFO_FOREIGN show a box; any other result shows nothing.
    if (result == INFO_NO_REPLY) {
        ShowMessage(to->instance, to->owner, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK);
    } else if (result == INFO_FOREIGN) {
        ShowMessage(to->instance, to->owner, IDS_MSG_NOT_COMPATIBLE_COMMANDS, MB_OK);
    }
}
