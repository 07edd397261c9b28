/*
 * Loads string-table texts into zero-filled 256-character stack buffers and hands them to
 * controls, window captions and message boxes with an empty caption.
 */
#include "ui/ui_text.h"

void SetControlText(HINSTANCE instance, HWND dialog, int control, UINT id) {
    char text[UI_TEXT_SIZE] = {};
    LoadStringA(instance, id, text, UI_TEXT_SIZE);
    SetDlgItemTextA(dialog, control, text);
}

int ShowMessage(HINSTANCE instance, HWND owner, UINT id, UINT buttons, int capacity) {
    char text[UI_TEXT_SIZE] = {};
    // The capacity is capped at the buffer size, so LoadStringA cannot write past the 256 bytes; a
    // smaller capacity cuts the message short.
    if (capacity > UI_TEXT_SIZE) {
        capacity = UI_TEXT_SIZE;
    }
    LoadStringA(instance, id, text, capacity);
    return MessageBoxA(owner, text, "", buttons);
}

void SetControlTexts(HINSTANCE instance, HWND dialog, const ControlText* table, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        SetControlText(instance, dialog, table[i].control, table[i].text);
    }
}

void SetWindowTextById(HINSTANCE instance, HWND window, UINT id) {
    char text[UI_TEXT_SIZE] = {};
    LoadStringA(instance, id, text, UI_TEXT_SIZE);
    SetWindowTextA(window, text);
}

void LoadModuleMessage(void* instance, uint16_t id, char* out, size_t room) {
    // LoadStringA counts the terminating NUL in its size, so room + 1 fits `room` characters plus
    // the NUL in `out`.
    LoadStringA(static_cast<HINSTANCE>(instance), id, out, static_cast<int>(room + 1));
}
