// Process entry of telvane-emulated.exe: the program over the emulated
// printer, which "/printer:NAME" puts into a named state first.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "emulated_platform.h"
#include "printer_states.h"
#include "shell/startup.h"

namespace {

enum { EXIT_UNKNOWN_STATE = 2 };

void TellUnknownState(const char* name) {
    char text[1024];
    int used = snprintf(text, sizeof text,
                        "The emulated printer has no state \"%s\".\n\nKnown states "
                        "(telvane-emulated.exe /printer:NAME):\n",
                        name);
    for (const PrinterStateName& state : kPrinterStates) {
        if (used < 0 || static_cast<size_t>(used) >= sizeof text) {
            break;
        }
        used += snprintf(text + used, sizeof text - static_cast<size_t>(used), "\n%s\t%s",
                         state.name, state.shows);
    }
    MessageBoxA(nullptr, text, "Telvane (emulated printer)", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    char name[64] = {};
    if (FindPrinterSwitch(commandLine != nullptr ? commandLine : "", name, sizeof name) &&
        !ApplyPrinterState(EmulatedBus(), name)) {
        TellUnknownState(name);
        return EXIT_UNKNOWN_STATE;
    }
    return RunTelvane(instance);
}
