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

// One state a line: a proportional font has no columns to line up.
void TellUnknownState(const char* name) {
    char list[PRINTER_STATE_LIST_SIZE];
    ComposePrinterStateList("", list, sizeof list);
    const size_t length = strlen(list);
    if (length > 0 && list[length - 1] == '\n') {
        list[length - 1] = '\0';  // no blank line at the box's foot
    }
    char text[PRINTER_STATE_LIST_SIZE + 256];
    snprintf(text, sizeof text,
             "The emulated printer has no state \"%s\".\n\nKnown states (/printer:NAME):\n\n%s",
             name, list);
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
