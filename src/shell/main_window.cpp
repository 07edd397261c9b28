#include "shell/main_window.h"

#include "resources/resource.h"

HWND CreateMainWindow(AppState* state) {
    return CreateDialogParamA(state->instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDialogProc,
                              reinterpret_cast<LPARAM>(state));
}

static void HidePanel(HWND window) {
    AppState* state = GetAppState(window);
    ShowWindow(window, SW_HIDE);
    if (state != nullptr) {
        state->panelShown = 0;
    }
}

static void ExitProgram(HWND window) {
    AppState* state = GetAppState(window);
    if (state != nullptr) {
        state->panelShown = 0;
    }
    DestroyWindow(window);
}

static void OnCommand(HWND window, WORD id) {
    switch (id) {
        case IDCANCEL:
        case IDC_MAIN_CLOSE:
            EndDialog(window, 0);
            HidePanel(window);
            break;
        case IDM_EXIT:
            ExitProgram(window);
            break;
        default:
            break;
    }
}

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            StoreAppState(window, reinterpret_cast<AppState*>(lParam));
            break;
        case WM_COMMAND:
            OnCommand(window, LOWORD(wParam));
            break;
        case WM_CLOSE:
            ShowWindow(window, SW_HIDE);
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        default:
            break;
    }
    return FALSE;
}
