// The emulated printer in named states, so that a person can see every
// situation without a printer: `telvane-emulated.exe /printer:NAME`. Each
// state sets the printer's condition, and the status list and information
// replies follow from it. No Windows headers.
#ifndef TELVANE_EMULATOR_PRINTER_STATES_H
#define TELVANE_EMULATOR_PRINTER_STATES_H

#include <stddef.h>

#include "virtual_bus.h"

struct PrinterStateName {
    const char* name;
    const char* shows;  // what the panel shows, in a few words
};

enum { PRINTER_STATE_COUNT = 12 };

// The known names, `default` (the printer as it starts without a switch)
// first.
extern const PrinterStateName kPrinterStates[PRINTER_STATE_COUNT];

// Room for the list below with a line start of up to 8 characters.
enum { PRINTER_STATE_LIST_SIZE = 1024 };

// The known states for a person to read, one a line in the table's order:
// `lineStart`, "name: shows", "\n". Cut to `size` as snprintf cuts; returns
// the length of the whole list.
int ComposePrinterStateList(const char* lineStart, char* text, size_t size);

// Puts the bus into the named state: an empty bus, then (except for
// `unplugged`) one Orvane 44C in that condition. False for an unknown name,
// which leaves the bus as it was.
bool ApplyPrinterState(VirtualBus* bus, const char* name);

// The name given by a "/printer:NAME" argument of a command line (letter
// case of the switch ignored), cut to `size` - 1 characters; false when the
// command line has no such argument.
bool FindPrinterSwitch(const char* commandLine, char* name, int size);

#endif
