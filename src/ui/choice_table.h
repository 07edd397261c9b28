// Constant tables that fill drop-down lists: the list shows the texts and
// keeps each value as its item's data; the value is what the printer gets.
// No Windows headers, so the settings tables that name them build natively.
#ifndef TELVANE_UI_CHOICE_TABLE_H
#define TELVANE_UI_CHOICE_TABLE_H

#include <stdint.h>

struct ChoiceItem {
    char text[32];  // a table ends at the first item with an empty text
    int32_t value;
};

#endif
