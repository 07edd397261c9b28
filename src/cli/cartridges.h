// The five cartridges as the monitoring outputs name them: the four toners
// and the imaging cartridge, with the supplies fields that tell their state
// and level and their colour bit in the status codes. No Windows headers.
#ifndef TELVANE_CLI_CARTRIDGES_H
#define TELVANE_CLI_CARTRIDGES_H

#include "model/info_records.h"

enum { CARTRIDGE_COUNT = 5, IMAGING_CARTRIDGE = 4 };

struct Cartridge {
    const char* name;     // in the check's line: "toner C"
    const char* label;    // the check's performance data label
    const char* colour;   // the metrics' colour label; null for the imaging cartridge
    const char* outWord;  // what the check calls an empty one
    int stateField;       // field of SuppliesInfo
    int remainField;
    int mask;  // colour bit of the status codes; 0 for the imaging cartridge
};

// In the order of the check's performance data: C, M, Y, K, imaging.
extern const Cartridge kCartridges[CARTRIDGE_COUNT];

// The cartridge's level in percent. False when the printer cannot tell
// (state "0", where the panel shows "-") or the remaining field is not a
// whole percentage written with one to three digits, 0 to 100.
bool CartridgeLevel(const SuppliesInfo& supplies, const Cartridge& cartridge, int* level);

#endif
