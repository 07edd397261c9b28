/*
 * Turns the text fields the printer gave into what a value control shows. Each rule starts from a
 * zeroed SHOWN_NOTHING value and then sets a kind with its message, number or text. Cartridge
 * states and types map to string-table messages through small lookup tables: an unmatched state
 * yields nothing, an unmatched type yields "-". A null text reads as empty throughout, numbers
 * come through FieldNumber, and readings are joined into one text that is cut to the buffer.
 */
#include "model/config_values.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "model/info_records.h"
#include "resources/resource.h"

namespace {

// Zeroing the whole value first leaves the members a kind does not use defined, and leaves text
// empty.
ShownValue NoValue() {
    ShownValue shown;
    memset(&shown, 0, sizeof(shown));
    shown.kind = SHOWN_NOTHING;
    return shown;
}

ShownValue Message(uint16_t message) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_MESSAGE;
    shown.message = message;
    return shown;
}

const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// The states and the words the page shows for them.
struct StateWord {
    const char* text;
    CartridgeState state;
    uint16_t message;
};
// ReadCartridgeState matches texts against this table, and CartridgeStatus then finds the message
// by state; CARTRIDGE_STATE_OTHER has no row, so it shows nothing.
const StateWord kStateWords[] = {
    {"1", CARTRIDGE_READY, IDS_CFG_READY},     {"2", CARTRIDGE_LOW, IDS_CFG_LOW},
    {"3", CARTRIDGE_END, IDS_CFG_END},         {"4", CARTRIDGE_LIFE_END, IDS_CFG_LIFE_END},
    {"0", CARTRIDGE_UNKNOWN, IDS_CFG_UNKNOWN},
};

}  // namespace

CartridgeState ReadCartridgeState(const char* state) {
    // The field may fill its 32 bytes: it is read no further.
    char text[INFO_FIELD_SIZE + 1] = {};
    const char* from = OrEmpty(state);
    const size_t length = strnlen(from, INFO_FIELD_SIZE);
    // The buffer has one zeroed byte beyond the field, so the copy is terminated and strcmp stays
    // inside it.
    memcpy(text, from, length);
    for (const StateWord& word : kStateWords) {
        if (strcmp(text, word.text) == 0) {
            return word.state;
        }
    }
    return CARTRIDGE_STATE_OTHER;
}

bool ReadWholeNumber(const char* text, size_t length, size_t maxDigits, int lowest, int highest,
                     int* value) {
    // With maxDigits at most 9, the number stays below one billion, so number * 10 cannot overflow
    // an int.
    if (length == 0 || length > maxDigits) {
        return false;
    }
    int number = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        number = number * 10 + (text[i] - '0');
    }
    // For a percent, "100" passes, "101" fails here, and "0100" has already failed on its length
    // of 4 digits.
    if (number < lowest || number > highest) {
        return false;
    }
    *value = number;
    return true;
}

bool ReadWholePercent(const char* text, size_t length, int* percent) {
    const size_t kDigits = 3;
    return ReadWholeNumber(text, length, kDigits, 0, 100, percent);
}

ShownValue CartridgeStatus(const char* state) {
    const CartridgeState read = ReadCartridgeState(state);
    for (const StateWord& word : kStateWords) {
        if (word.state == read) {
            return Message(word.message);
        }
    }
    return NoValue();
}

ShownValue PlainText(const char* text) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_TEXT;
    snprintf(shown.text, sizeof(shown.text), "%s", OrEmpty(text));
    return shown;
}

ShownValue PercentText(const char* value) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_TEXT;
    snprintf(shown.text, sizeof(shown.text), "%s%%", OrEmpty(value));
    return shown;
}

ShownValue CartridgeType(const char* type) {
    struct TypeWord {
        const char* type;
        uint16_t message;
    };
    static const TypeWord kTypeWords[] = {
        {"05", IDS_STARTER},
        {"15", IDS_CFG_STANDARD},
        {"25", IDS_CFG_HIGH},
    };
    for (const TypeWord& word : kTypeWords) {
        // The comparison is exact, so "5" or "015" match no row and show "-".
        if (strcmp(OrEmpty(type), word.type) == 0) {
            return Message(word.message);
        }
    }
    return PlainText("-");
}

ShownValue SwitchText(const char* value, const char* offWord) {
    // A null value and a null offWord both read as empty, so they are equal and show IDS_OFF.
    return Message(strcmp(OrEmpty(value), OrEmpty(offWord)) == 0 ? IDS_OFF : IDS_ON);
}

ShownValue OffsetNumber(const char* value, int32_t offset) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_NUMBER;
    shown.number = FieldNumber(OrEmpty(value), offset);
    return shown;
}

ShownValue ReadingsLine(const int32_t* readings, int count) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_TEXT;
    if (readings == nullptr) {
        return shown;
    }
    size_t used = 0;
    // For readings {12, -3, 7} the text is "12/-3/7"; a count of zero or less leaves it empty.
    for (int k = 0; k < count; ++k) {
        const size_t room = sizeof(shown.text) - used;
        const int written =
            snprintf(shown.text + used, room, k == 0 ? "%d" : "/%d", static_cast<int>(readings[k]));
        // Stopping before used grows means a cut reading is the last thing in the text.
        if (written < 0 || static_cast<size_t>(written) >= room) {
            break;  // the text is full; snprintf has cut and terminated it
        }
        used += static_cast<size_t>(written);
    }
    return shown;
}
