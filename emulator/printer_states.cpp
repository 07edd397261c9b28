#include "printer_states.h"

#include <ctype.h>
#include <string.h>

const PrinterStateName kPrinterStates[PRINTER_STATE_COUNT] = {
    {"healthy", "READY; black toner low; I/C low"},
    {"toner-low", "READY; magenta toner low at 8%"},
    {"toner-out", "TONER OUT, CHANGE K TONER: black at 0%, printing stopped"},
    {"jammed", "FUSER JAM, OPEN TOP COVER; the jam counter one higher"},
    {"cover-open", "TOP COVER OPEN, CLOSE TOP COVER"},
    {"service-call", "MACHINE TROUBLE, SERVICE CALL(0500); the trouble counter one higher"},
    {"variant2", "READY; printer variant 2: no Energy Save on User Service"},
    {"unplugged", "no printer: \"Open USB is failed\""},
    {"silent", "the printer opens but never answers: \"Send command to F/W is failed\""},
    {"stubborn", "READY; every command and setting is refused (\"NG\")"},
};

namespace {

void TonerLow(Firmware* fw) {
    FirmwareState* s = &fw->state;
    s->tonerState[TONER_K] = 1;
    s->tonerRemain[TONER_K] = 64;
    s->icState = 1;
    s->icRemain = 58;
    s->tonerState[TONER_M] = 2;
    s->tonerRemain[TONER_M] = 8;
}

void TonerOut(Firmware* fw) {
    FirmwareState* s = &fw->state;
    s->tonerState[TONER_K] = 3;
    s->tonerRemain[TONER_K] = 0;
    s->tonerOutStop = 1;
}

void Jammed(Firmware* fw) {
    fw->state.jam = JAM_FUSER;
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

void Stubborn(Firmware* fw) {
    fw->state.refuseCommands = 1;
}

struct StateSetting {
    const char* name;
    void (*apply)(Firmware* fw);  // null: the healthy printer as it starts
};

const StateSetting kSettings[] = {
    {"healthy", nullptr},   {"toner-low", TonerLow},   {"toner-out", TonerOut},
    {"jammed", Jammed},     {"cover-open", CoverOpen}, {"service-call", ServiceCall},
    {"variant2", Variant2}, {"unplugged", nullptr},    {"silent", Silent},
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
        if (strcmp(name, "unplugged") == 0) {
            BusReset(bus);
            return true;
        }
        Firmware* fw = BusResetWithOrvane(bus);
        if (setting.apply != nullptr) {
            setting.apply(fw);
        }
        FirmwareComposeStatus(&fw->state);
        return true;
    }
    return false;
}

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
            match = tolower(static_cast<unsigned char>(token[i])) == kSwitch[i];
        }
        if (match) {
            size_t nameLength = length - switchLength;
            if (size <= 0) {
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
