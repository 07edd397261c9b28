/*
 * Drop-down items carry an int32_t value as item data: AddChoice stores it beside the shown text,
 * SelectChoiceValue finds an item by that value, and SelectedChoiceValue reads it back from the
 * selection.
 */
#include "ui/choice_item.h"

void AddChoice(HWND combo, const char* text, int32_t value) {
    const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), value);
}

bool SelectChoiceValue(HWND combo, int32_t value) {
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The item data is cast back to int32_t, so a value matches exactly as AddChoice stored
        // it.
        if (static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
            value) {
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return true;
        }
    }
    return false;
}

bool SelectedChoiceValue(HWND combo, int32_t* value) {
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) {
        return false;
    }
    *value =
        static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    return true;
}
