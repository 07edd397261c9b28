// Constant tables that fill drop-down lists: the list shows the texts and
// keeps each value as its item's data; the value is what the printer gets.
#ifndef TELVANE_UI_CHOICE_ITEM_H
#define TELVANE_UI_CHOICE_ITEM_H

#include <windows.h>

#include <stdint.h>

struct ChoiceItem {
    char text[32];  // a table ends at the first item with an empty text
    int32_t value;
};

// Adds every item of `table` to the combo box, each with its value attached.
void FillChoiceList(HWND combo, const ChoiceItem* table);

#endif
