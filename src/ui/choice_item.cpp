#include "ui/choice_item.h"

void FillChoiceList(HWND combo, const ChoiceItem* table) {
    for (const ChoiceItem* item = table; item->text[0] != '\0'; ++item) {
        LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->text));
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), item->value);
    }
}
