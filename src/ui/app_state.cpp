#include "ui/app_state.h"

AppState* GetAppState(HWND window) {
    return reinterpret_cast<AppState*>(GetWindowLongA(window, DWL_USER));
}

void StoreAppState(HWND window, AppState* state) {
    SetWindowLongA(window, DWL_USER, reinterpret_cast<LONG>(state));
}
