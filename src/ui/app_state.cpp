#include "ui/app_state.h"

// The DWL_USER slot is read and written with Get/SetWindowLongA, which hold
// 32 bits: the program is built for 32-bit Windows only.
static_assert(sizeof(AppState*) == sizeof(LONG), "DWL_USER holds a 32-bit pointer");

AppState* GetAppState(HWND window) {
    return reinterpret_cast<AppState*>(GetWindowLongA(window, DWL_USER));
}

void StoreAppState(HWND window, AppState* state) {
    SetWindowLongA(window, DWL_USER, reinterpret_cast<LONG>(state));
}
