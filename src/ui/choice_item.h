// Drop-down lists filled from ChoiceItem tables.
#ifndef TELVANE_UI_CHOICE_ITEM_H
#define TELVANE_UI_CHOICE_ITEM_H

#include <windows.h>

#include "ui/choice_table.h"

// Adds every item of `table` to the combo box, each with its value attached.
void FillChoiceList(HWND combo, const ChoiceItem* table);

// Selects the first item whose attached value is `value`; when none has it
// the selection stays as it is. True when one was selected.
bool SelectChoiceValue(HWND combo, int32_t value);

// The value attached to the selected item; false when none is selected.
bool SelectedChoiceValue(HWND combo, int32_t* value);

#endif
