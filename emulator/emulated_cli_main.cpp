// Process entry of telvane-cli-emulated.exe: the command-line companion over
// the emulated printer, which "/printer:NAME" puts into a named state first.
// "/serial:HEX" then gives the printer a serial of any bytes (two hex digits
// a byte), so that tests reach the program's handling of texts in every code
// page through the real process; the program for a real printer has no such
// switch.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "cli/cli_program.h"
#include "emulated_platform.h"
#include "printer_states.h"

namespace {

const char kStatesHeading[] = "Named printer states (/printer:NAME):\n";
const char kSerialSwitch[] = "/serial:";

bool IsSerialSwitch(const char* argument) {
    return strncmp(argument, kSerialSwitch, sizeof kSerialSwitch - 1) == 0;
}

// The value of a hex digit, or -1.
int HexDigit(char c) {
    static const char kDigits[] = "0123456789abcdef";
    const char* at = c != '\0' ? strchr(kDigits, tolower(static_cast<unsigned char>(c))) : nullptr;
    return at != nullptr ? static_cast<int>(at - kDigits) : -1;
}

// The bytes of "/serial:HEX" into `serial` (room for FIRMWARE_TEXT bytes),
// NUL-terminated. False for no digits, an odd count, a character that is no
// hex digit, a zero byte (it would end the text) or more than the printer
// keeps.
bool ReadSerial(const char* argument, char* serial) {
    const char* hex = argument + sizeof kSerialSwitch - 1;
    const size_t digits = strlen(hex);
    if (digits == 0 || digits % 2 != 0 || digits / 2 > FIRMWARE_TEXT - 1) {
        return false;
    }
    for (size_t i = 0; i < digits / 2; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return false;
        }
        serial[i] = static_cast<char>(high * 16 + low);
    }
    serial[digits / 2] = '\0';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    static char states[PRINTER_STATE_LIST_SIZE];
    ComposePrinterStateList("  ", states, sizeof states);
    for (int i = 1; i < argc; ++i) {
        char name[64] = {};
        if (FindPrinterSwitch(argv[i], name, sizeof name) &&
            !ApplyPrinterState(EmulatedBus(), name)) {
            fprintf(stderr, "The emulated printer has no state \"%s\".\n%s%s", name, kStatesHeading,
                    states);
            return CLI_USAGE;
        }
    }
    // After the state, which starts the printer afresh; the switch is the
    // emulator's, so the command line never sees it.
    std::vector<const char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (i == 0 || !IsSerialSwitch(argv[i])) {
            arguments.push_back(argv[i]);
            continue;
        }
        char serial[FIRMWARE_TEXT] = {};
        if (!ReadSerial(argv[i], serial)) {
            fprintf(stderr, "%s needs up to %d bytes in hex, none of them 00.\n", kSerialSwitch,
                    FIRMWARE_TEXT - 1);
            return CLI_USAGE;
        }
        VirtualBus* bus = EmulatedBus();
        if (bus->deviceCount > 0) {
            memcpy(bus->devices[0].firmware.state.serial, serial, sizeof serial);
        }
    }
    static char help[sizeof kStatesHeading + PRINTER_STATE_LIST_SIZE + 1];
    snprintf(help, sizeof help, "\n%s%s", kStatesHeading, states);
    return RunCli(static_cast<int>(arguments.size()), arguments.data(), help);
}
