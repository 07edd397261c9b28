// The value rules of the configuration page: what a value control shows for
// the text (or readings) the printer gave. Record in, text out; the page only
// puts these into its controls. No Windows headers.
#ifndef TELVANE_MODEL_CONFIG_VALUES_H
#define TELVANE_MODEL_CONFIG_VALUES_H

#include <stddef.h>
#include <stdint.h>

enum ShownKind {
    SHOWN_NOTHING,  // the control keeps the text it has
    SHOWN_TEXT,     // `text`
    SHOWN_MESSAGE,  // string `message` of the string table
    SHOWN_NUMBER    // `number`, shown as a signed decimal
};

enum { SHOWN_TEXT_SIZE = 256 };

struct ShownValue {
    ShownKind kind;
    uint16_t message;
    int32_t number;
    char text[SHOWN_TEXT_SIZE];
};

// A cartridge's state as the supplies reply gives it, by exact comparison of
// the whole text.
enum CartridgeState {
    CARTRIDGE_STATE_OTHER,  // any other text, an empty one too
    CARTRIDGE_READY,        // "1"
    CARTRIDGE_LOW,          // "2"
    CARTRIDGE_END,          // "3"
    CARTRIDGE_LIFE_END,     // "4"
    CARTRIDGE_UNKNOWN       // "0": the printer cannot tell
};
CartridgeState ReadCartridgeState(const char* state);

// A whole number written with digits only: the first `length` characters of
// `text` are one to `maxDigits` (at most 9) digits and make `lowest` to
// `highest`. False for anything else, and *value stays.
bool ReadWholeNumber(const char* text, size_t length, size_t maxDigits, int lowest, int highest,
                     int* value);
// A whole percentage: one to three digits, 0 to 100.
bool ReadWholePercent(const char* text, size_t length, int* percent);

// The single rules, each for one kind of value.
ShownValue CartridgeStatus(const char* state);  // "1".."4", "0"; else nothing
ShownValue PercentText(const char* value);      // value followed by "%"
ShownValue CartridgeType(const char* type);     // "05", "15", "25"; else "-"
// `offWord` exactly: IDS_OFF; anything else IDS_ON.
ShownValue SwitchText(const char* value, const char* offWord);
// The field read as atol reads it, minus `offset`, as a number; values
// beyond 32 bits stop at the nearest limit.
ShownValue OffsetNumber(const char* value, int32_t offset);
// Readings as signed decimals joined by "/".
ShownValue ReadingsLine(const int32_t* readings, int count);
// The text as it is (a null text as empty).
ShownValue PlainText(const char* text);

#endif
