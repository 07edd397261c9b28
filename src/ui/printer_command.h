// The shape of every printer command behind a button: set the printer
// target, open the printer (or tell the user and stop), run the command's
// steps, close the printer; and the message that reports the outcome.
#ifndef TELVANE_UI_PRINTER_COMMAND_H
#define TELVANE_UI_PRINTER_COMMAND_H

#include <windows.h>

#include "ui/app_state.h"

// The requests of one command, run while the printer is open; `window` owns
// the message boxes they show.
typedef void (*PrinterSteps)(HWND window, AppState* state);

// What becomes of the connection after the steps. A few commands leave it
// open; the next open closes it first.
enum AfterSteps { CLOSE_PRINTER, LEAVE_PRINTER_OPEN };

// Opens the printer and runs `steps`, then closes it (unless told to leave
// it open). When the printer cannot be opened, message 26 is shown, nothing
// is sent and the result is false.
bool RunPrinterCommand(HWND window, AppState* state, PrinterSteps steps,
                       AfterSteps after = CLOSE_PRINTER);

// Shows the command's own success message, or message 25 when it was not
// acknowledged; the box is owned by `owner`.
void ReportCommand(HINSTANCE instance, HWND owner, bool acknowledged, UINT successMessage);

#endif
