/*
 * Puts the emulated bus into one of a fixed set of named printer states and lists those states for
 * a person to read. ApplyPrinterState finds the name in kSettings, resets the bus to a freshly
 * started Orvane 44C (or to no device at all for `unplugged`), and lets that state's function
 * change the firmware state. It then has the firmware compose its status from the result.
 * kPrinterStates holds the panel text for each name and kSettings holds the changes; the
 * static_assert checks only that their counts agree, not their names. FindPrinterSwitch picks the
 * state name out of a command line for ApplyPrinterState to use.
 */
#include "printer_states.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Each line of the list must fit a message box unwrapped (Wine's wraps at
// about 300 pixels, some 45 characters): keep `shows` short.
const PrinterStateName kPrinterStates[PRINTER_STATE_COUNT] = {
    {"default", "READY, TONER LOW K, I/C LOW"},
    {"healthy", "READY; all supplies well above low"},
    {"toner-low", "READY, TONER LOW M (magenta 8%)"},
    {"toner-out", "TONER OUT / CHANGE K TONER"},
    {"jammed", "FUSER JAM / OPEN TOP COVER"},
    {"cover-open", "TOP COVER OPEN"},
    {"service-call", "SERVICE CALL(0500)"},
    {"variant2", "variant 2: no Energy Save setting"},
    {"unplugged", "no printer: \"Open USB is failed\""},
    {"silent", "opens but never answers"},
    {"hung", "opens, then no request comes back"},
    {"stubborn", "every command refused (\"NG\")"},
};

namespace {

// The value written to each toner's and the imaging cartridge's state to mark it ready.
enum { SUPPLY_READY = 1 };  // tonerState and icState

// A printer with nothing to report: every cartridge ready, far from low.
void Healthy(Firmware* fw) {
    // Percentages remaining, one per toner index, all well above the 8% that TonerLow gives
    // magenta.
    static const int32_t kTonerRemain[TONER_COUNT] = {64, 71, 66, 82};
    FirmwareState* s = &fw->state;
    for (int i = 0; i < TONER_COUNT; ++i) {
        s->tonerState[i] = SUPPLY_READY;
        s->tonerRemain[i] = kTonerRemain[i];
    }
    s->icState = SUPPLY_READY;
    s->icRemain = 76;
}

// Changes from the starting printer: black and the imaging cartridge are ready at moderate levels,
// and magenta alone is put in state 2 at 8%, the cartridge the panel line names.
void TonerLow(Firmware* fw) {
    FirmwareState* s = &fw->state;
    s->tonerState[TONER_K] = 1;
    s->tonerRemain[TONER_K] = 64;
    s->icState = 1;
    s->icRemain = 58;
    s->tonerState[TONER_M] = 2;
    s->tonerRemain[TONER_M] = 8;
}

// Empties black toner with state 3 and sets tonerOutStop, as the panel line says; the other
// cartridges keep their starting values.
void TonerOut(Firmware* fw) {
    FirmwareState* s = &fw->state;
    s->tonerState[TONER_K] = 3;
    s->tonerRemain[TONER_K] = 0;
    s->tonerOutStop = 1;
}

void Jammed(Firmware* fw) {
    fw->state.jam = JAM_FUSER;
    // Raised from its starting value, so it reads one more than in `default`.
    fw->state.jamCounter += 1;
}

void CoverOpen(Firmware* fw) {
    fw->state.topCoverOpen = 1;
}

void ServiceCall(Firmware* fw) {
    fw->state.serviceCall = 100009;  // SERVICE CALL(0500)
    fw->state.troubleCounter += 1;
}

void Variant2(Firmware* fw) {
    fw->state.variant = 2;
}

void Silent(Firmware* fw) {
    FirmwareInjectNoReply(fw, -1);
}

void Hung(Firmware* fw) {
    FirmwareInjectHang(fw, -1);
}

void Stubborn(Firmware* fw) {
    fw->state.refuseCommands = 1;
}

struct StateSetting {
    const char* name;
    void (*apply)(Firmware* fw);  // null: the printer as it starts
};

// Each state is the printer as it starts (`default`) with its changes.
const StateSetting kSettings[] = {
    {"default", nullptr},
    {"healthy", Healthy},
    {"toner-low", TonerLow},
    {"toner-out", TonerOut},
    {"jammed", Jammed},
    {"cover-open", CoverOpen},
    {"service-call", ServiceCall},
    {"variant2", Variant2},
    {"unplugged", nullptr},
    {"silent", Silent},
    {"hung", Hung},
    {"stubborn", Stubborn},
};
static_assert(sizeof kSettings / sizeof kSettings[0] == PRINTER_STATE_COUNT,
              "one setting per named state");

}  // namespace

bool ApplyPrinterState(VirtualBus* bus, const char* name) {
    for (const StateSetting& setting : kSettings) {
        if (strcmp(setting.name, name) != 0) {
            continue;
        }
        // `unplugged` is matched by name rather than by a null apply, since `default` has none
        // either; it leaves an empty bus with no device.
        if (strcmp(name, "unplugged") == 0) {
            BusReset(bus);
            return true;
        }
        // Every other state starts from the firmware as BusResetWithOrvane leaves it, so each
        // function writes only its differences.
        Firmware* fw = BusResetWithOrvane(bus);
        if (setting.apply != nullptr) {
            setting.apply(fw);
        }
        // Composed after the changes so that the status reflects them; for `default` it reflects
        // the starting firmware.
        FirmwareComposeStatus(&fw->state);
        return true;
    }
    // Reached only when no setting has the name; the bus has not been touched.
    return false;
}

// Each line is written with snprintf at the running offset. Once a line is cut, snprintf has
// already ended the text at its last byte and later lines get no room, so the text stays the start
// of the list. For example, with size 10 and a first line of 30 characters, 9 characters and a NUL
// are written, used becomes 30, and the rest is only counted.
int ComposePrinterStateList(const char* lineStart, char* text, size_t size) {
    if (size > 0) {
        // Leaves an empty string if the first snprintf fails.
        text[0] = '\0';
    }
    size_t used = 0;
    for (const PrinterStateName& state : kPrinterStates) {
        // Once the text is full, only the length is counted.
        const size_t room = used < size ? size - used : 0;
        const int length = snprintf(room > 0 ? text + used : nullptr, room, "%s%s: %s\n", lineStart,
                                    state.name, state.shows);
        if (length < 0) {
            return -1;
        }
        used += static_cast<size_t>(length);
    }
    return static_cast<int>(used);
}

// Splits on spaces and tabs only, with no quoting, and takes the first token that starts with the
// switch; the name keeps its own case. For example, `app /PRINTER:Jammed` with size 4 gives "Jam",
// and a bare `/printer:` gives an empty name.
bool FindPrinterSwitch(const char* commandLine, char* name, int size) {
    static const char kSwitch[] = "/printer:";
    const size_t switchLength = sizeof kSwitch - 1;
    const char* at = commandLine;
    while (*at != '\0') {
        while (*at == ' ' || *at == '\t') {
            ++at;
        }
        const char* token = at;
        while (*at != '\0' && *at != ' ' && *at != '\t') {
            ++at;
        }
        const size_t length = static_cast<size_t>(at - token);
        bool match = length >= switchLength;
        for (size_t i = 0; match && i < switchLength; ++i) {
            // kSwitch is lower case, so lowering only the token makes the comparison ignore case.
            match = tolower(static_cast<unsigned char>(token[i])) == kSwitch[i];
        }
        if (match) {
            size_t nameLength = length - switchLength;
            if (size <= 0) {
                // With no room even for the terminator, the switch is reported without writing to
                // name.
                return true;
            }
            if (nameLength > static_cast<size_t>(size - 1)) {
                nameLength = static_cast<size_t>(size - 1);
            }
            memcpy(name, token + switchLength, nameLength);
            name[nameLength] = '\0';
            return true;
        }
    }
    return false;
}
