// The hidden main window (IDD_MAIN), which later shows as the panel window.
#ifndef TELVANE_SHELL_MAIN_WINDOW_H
#define TELVANE_SHELL_MAIN_WINDOW_H

#include <windows.h>
#include <shellapi.h>

#include "shell/app_state.h"

// Callback message of the notification-area icon.
enum : UINT { WM_TRAYNOTIFY = WM_APP + 1 };

// Typed blind into the invisible edit box, it adds the Service Mode tab.
extern const char kAccessCode[];

// The shell's notification-area call (Shell_NotifyIconA); tests put a
// recorder here.
typedef BOOL(WINAPI* NotifyIconFunction)(DWORD action, PNOTIFYICONDATAA data);
extern NotifyIconFunction g_notifyIcon;

// The system's SetForegroundWindow. Windows lets a program that the shell
// has just notified bring its window to the front, but does not do it for
// a window that is merely shown; Wine does. Tests put a recorder here.
typedef BOOL(WINAPI* ForegroundFunction)(HWND window);
extern ForegroundFunction g_setForegroundWindow;

// Creates the main window from its template, hidden, with `state` as the
// dialog parameter. Null when the window cannot be made.
HWND CreateMainWindow(AppState* state);

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
