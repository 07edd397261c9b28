// Process entry of telvane-cli-emulated.exe: the command-line companion over
// the emulated printer, which "/printer:NAME" puts into a named state first.
#include <stdio.h>

#include "cli/cli_program.h"
#include "emulated_platform.h"
#include "printer_states.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        char name[64] = {};
        if (FindPrinterSwitch(argv[i], name, sizeof name) &&
            !ApplyPrinterState(EmulatedBus(), name)) {
            fprintf(stderr, "The emulated printer has no state \"%s\". Known states:", name);
            for (const PrinterStateName& state : kPrinterStates) {
                fprintf(stderr, " %s", state.name);
            }
            fprintf(stderr, "\n");
            return CLI_USAGE;
        }
    }
    return RunCli(argc, argv);
}
