/*
 * Puts string-table texts into dialog controls and message boxes, each through a local buffer of
 * UI_TEXT_SIZE bytes.
 */
#include "shell/ui_text.h"

void SetControlText(HINSTANCE instance, HWND dialog, int control, UINT id) {
    char text[UI_TEXT_SIZE] = {};
    LoadStringA(instance, id, text, UI_TEXT_SIZE);
    SetDlgItemTextA(dialog, control, text);
}

int ShowMessage(HINSTANCE instance, HWND owner, UINT id, UINT buttons, int capacity) {
    char text[UI_TEXT_SIZE] = {};
    // A larger capacity is cut to the buffer size, so LoadStringA stays within it.
    if (capacity > UI_TEXT_SIZE) {
        capacity = UI_TEXT_SIZE;
    }
    LoadStringA(instance, id, text, capacity);
    return MessageBoxA(owner, text, "", buttons);
}
