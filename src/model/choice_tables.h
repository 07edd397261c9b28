// Constant tables that fill drop-down lists: the list shows the texts and
// keeps each value as its item's data; the value is what the printer gets.
// No Windows headers.
#ifndef TELVANE_MODEL_CHOICE_TABLES_H
#define TELVANE_MODEL_CHOICE_TABLES_H

#include <stdint.h>

struct ChoiceItem {
    char text[32];  // a table ends at the first item with an empty text
    int32_t value;
};

// Panel tab: Energy Save Time, minutes shown and sent.
extern const ChoiceItem kEnergySaveChoices[];

// User Service tab: GDI Timeout (seconds shown, a step sent), Flicker and
// Image Adj Param.
extern const ChoiceItem kGdiTimeoutChoices[];
extern const ChoiceItem kFlickerChoices[];
extern const ChoiceItem kImageAdjustChoices[];

// Service Mode tab: a temperature offset per paper type (degrees shown, a
// step sent).
extern const ChoiceItem kTemperatureChoices[];

#endif
