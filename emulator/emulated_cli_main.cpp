// Process entry of telvane-cli-emulated.exe: the command-line companion over
// the emulated printer, which "/printer:NAME" puts into a named state first.
#include <stdio.h>

#include "cli/cli_program.h"
#include "emulated_platform.h"
#include "printer_states.h"

namespace {

const char kStatesHeading[] = "Named printer states (/printer:NAME):\n";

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
    static char help[sizeof kStatesHeading + PRINTER_STATE_LIST_SIZE + 1];
    snprintf(help, sizeof help, "\n%s%s", kStatesHeading, states);
    return RunCli(argc, argv, help);
}
