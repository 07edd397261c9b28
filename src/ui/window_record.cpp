#include "ui/window_record.h"

// The DWL_USER slot is read and written with Get/SetWindowLongA, which hold
// 32 bits: the program is built for 32-bit Windows only.
static_assert(sizeof(void*) == sizeof(LONG), "DWL_USER holds a 32-bit pointer");

void StoreWindowRecord(HWND window, void* record) {
    SetWindowLongA(window, DWL_USER, reinterpret_cast<LONG>(record));
}

void* WindowRecord(HWND window) {
    return reinterpret_cast<void*>(GetWindowLongA(window, DWL_USER));
}
