/*
 * Runs the program once per session: a named mutex tells whether a copy already runs, then the
 * process-wide AppState is cleared, the hidden main window is created and the one message loop
 * runs until it ends, with the mutex held until then.
 */
#include "shell/startup.h"

#include <commctrl.h>

#include "shell/app_state.h"
#include "shell/main_window.h"

const char kInstanceMutexName[] = "OWN-PROGRAM";

static void RunMessageLoop(HWND mainWindow) {
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on failure, and both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Keys that the main dialog handles, such as Tab between controls, are consumed here and
        // never translated or dispatched again.
        if (IsDialogMessageA(mainWindow, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

int RunTelvane(HINSTANCE instance) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another copy runs: leave quietly, it is not told.
        if (mutex != nullptr) {
            CloseHandle(mutex);
        }
        return 0;
    }
    InitCommonControls();

    // Lives for the whole process; every window borrows it.
    static AppState state;
    ZeroMemory(&state, sizeof(state));
    state.instance = instance;

    HWND mainWindow = CreateMainWindow(&state);
    if (mainWindow != nullptr) {
        RunMessageLoop(mainWindow);
    }
    if (mutex != nullptr) {
        CloseHandle(mutex);
    }
    return 0;
}
