// Drop-down lists whose items each carry a value: the list shows the text,
// the value is what the program uses.
#ifndef TELVANE_UI_CHOICE_ITEM_H
#define TELVANE_UI_CHOICE_ITEM_H

#include <windows.h>

#include <stdint.h>

// Adds an item with `text`, its value attached.
void AddChoice(HWND combo, const char* text, int32_t value);

// Selects the first item whose attached value is `value`; when none has it
// the selection stays as it is. True when one was selected.
bool SelectChoiceValue(HWND combo, int32_t value);

// The value attached to the selected item; false when none is selected.
bool SelectedChoiceValue(HWND combo, int32_t* value);

#endif
