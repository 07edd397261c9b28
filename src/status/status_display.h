// The status box of the Panel tab: the status request, and the box that
// shows one status code per second in turn.
#ifndef TELVANE_STATUS_STATUS_DISPLAY_H
#define TELVANE_STATUS_STATUS_DISPLAY_H

#include <windows.h>

#include "ui/app_state.h"

enum { STATUS_TIMER_ID = 1000, STATUS_TIMER_PERIOD = 1000, STATUS_GROUP_CONTROL = 1000 };

// Sends the status request on the open printer. No reply: message 25, and the
// list, index and timer stay. Otherwise the list is rebuilt and the rotation
// restarts at entry 0 with the next tick.
void FetchStatus(HWND panel, AppState* state);

// WM_TIMER and WM_PAINT of the Panel tab.
void OnStatusTimer(HWND panel);
void OnStatusPaint(HWND panel);

// The status group box (control 1000) in the Panel tab's client coordinates:
// everything in the status box is placed relative to it.
RECT StatusGroupRect(HWND panel);

// The white status box, which also erases the lines drawn in it.
void DrawStatusBox(HDC dc, const RECT& group);

// Draws the lines of entry statusIndex (nothing for a code the table does
// not know), in a Tahoma font made for this drawing only.
void DrawStatusCode(HWND panel, HDC dc, AppState* state, const RECT& group);

#endif
