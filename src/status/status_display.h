// The status box of the Panel tab: the status request, and the box that
// shows one status code per second in turn.
#ifndef TELVANE_STATUS_STATUS_DISPLAY_H
#define TELVANE_STATUS_STATUS_DISPLAY_H

#include <windows.h>

#include "status/panel_state.h"

// The one timer of the program: it redraws the box from the stored list and
// never asks the printer.
enum { STATUS_TIMER_ID = 1000, STATUS_TIMER_PERIOD = 1000 };

// Status (printer steps; `panel` is the tab's PanelPageState): sends the
// status request on the open printer. No reply: IDS_MSG_SEND_COMMAND_TO_F_W,
// and the list, index and timer stay. Otherwise the list is rebuilt and the
// rotation restarts at entry 0 with the next tick.
void FetchStatus(HWND page, PrinterConnection* printer, void* panel);

// WM_TIMER and WM_PAINT of the Panel tab, whose record is `panel`.
void OnStatusTimer(HWND page, PanelPageState* panel);
void OnStatusPaint(HWND page);

// The status group box (IDC_PANEL_STATUS_GROUP) in the Panel tab's client
// coordinates: everything in the status box is placed relative to it.
RECT StatusGroupRect(HWND page);

// The white status box, which also erases the lines drawn in it.
void DrawStatusBox(HDC dc, const RECT& group);

// Draws the lines of entry statusIndex (nothing for a code the table does
// not know), in a Tahoma font made for this drawing only.
void DrawStatusCode(HDC dc, const PanelPageState* panel, const RECT& group);

#endif
