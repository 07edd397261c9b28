// The record a dialog works on, kept in its DWL_USER slot: stored once at
// WM_INITDIALOG, read back on every later message through the window's own
// typed accessor. The kit does not know what the record is.
#ifndef TELVANE_UI_WINDOW_RECORD_H
#define TELVANE_UI_WINDOW_RECORD_H

#include <windows.h>

void StoreWindowRecord(HWND window, void* record);

// Null until StoreWindowRecord has run for the window.
void* WindowRecord(HWND window);

#endif
