// The shape of every printer command behind a button: set the printer
// target, open the printer (or tell the user and stop), run the command's
// steps on the open connection, close the printer; and the message that
// reports the outcome.
#ifndef TELVANE_UI_PRINTER_COMMAND_H
#define TELVANE_UI_PRINTER_COMMAND_H

#include <windows.h>

#include "device/printer_connection.h"
#include "device/printer_readers.h"

// The requests of one command, run while `printer` is open; `window` owns
// the message boxes they show, `record` is the window's own record.
typedef void (*PrinterSteps)(HWND window, PrinterConnection* printer, void* record);

// What becomes of the connection after the steps.
//
// The rule: a command closes the printer when its steps are done. These
// leave it open: opening the panel (its variant reading), Upload on either
// service tab and Print Pattern 2; Display Configuration Page keeps it open
// while its window is shown and closes it when the window is gone. That
// is how the printer's panel program has always used the connection; nothing
// relies on it being open afterwards, since every command opens the printer
// anew and OpenPrinterDevice closes an open connection first, and the system
// releases the handles when the process ends.
enum AfterSteps { CLOSE_PRINTER, LEAVE_PRINTER_OPEN };

// Opens the printer and runs `steps`, then closes it (unless told to leave
// it open). When the printer cannot be opened, IDS_MSG_OPEN_USB_IS_FAILED is
// shown, nothing is sent and the result is false.
bool RunPrinterCommand(HWND window, HINSTANCE instance, PrinterConnection* printer,
                       PrinterSteps steps, void* record, AfterSteps after = CLOSE_PRINTER);

// Shows the command's own success message, or IDS_MSG_SEND_COMMAND_TO_F_W
// when it was not acknowledged; the box is owned by `owner`.
void ReportCommand(HINSTANCE instance, HWND owner, bool acknowledged, UINT successMessage);

// What a text reader's outcome tells the user, in a box owned by `owner`:
// nothing when the record was read, IDS_MSG_SEND_COMMAND_TO_F_W when no reply
// came, IDS_MSG_NOT_COMPATIBLE_COMMANDS for a reply of another kind.
struct ReadTeller {
    HINSTANCE instance;
    HWND owner;
};
// A TextReadListener; its context is a ReadTeller.
void TellInfoRead(void* teller, TextRecordKind kind, InfoReadResult result);

#endif
