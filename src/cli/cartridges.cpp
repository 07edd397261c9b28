/*
 * Lists the five cartridges with the supplies fields that hold their state and remaining level,
 * and reads a cartridge's level only when its state field does not read as unknown.
 */
#include "cli/cartridges.h"

#include <string.h>

#include "model/config_values.h"
#include "model/status_codes.h"

#define SUPPLIES_FIELD(key) INFO_FIELD_INDEX(SuppliesInfo, key)

const Cartridge kCartridges[CARTRIDGE_COUNT] = {
    {"toner C", "toner_c", "cyan", "out", SUPPLIES_FIELD(CONSUMETCSTATEC),
     SUPPLIES_FIELD(CONSUMETCREMAINC), MASK_C},
    {"toner M", "toner_m", "magenta", "out", SUPPLIES_FIELD(CONSUMETCSTATEM),
     SUPPLIES_FIELD(CONSUMETCREMAINM), MASK_M},
    {"toner Y", "toner_y", "yellow", "out", SUPPLIES_FIELD(CONSUMETCSTATEY),
     SUPPLIES_FIELD(CONSUMETCREMAINY), MASK_Y},
    {"toner K", "toner_k", "black", "out", SUPPLIES_FIELD(CONSUMETCSTATEK),
     SUPPLIES_FIELD(CONSUMETCREMAINK), MASK_K},
    {"imaging cartridge", "imaging_cartridge", nullptr, "end", SUPPLIES_FIELD(CONSUMEICSTATE),
     SUPPLIES_FIELD(CONSUMEICREMAIN), 0},
};

bool CartridgeLevel(const SuppliesInfo& supplies, const Cartridge& cartridge, int* level) {
    // An unknown state wins over any remaining value, which is then not read at all.
    if (ReadCartridgeState(InfoField(&supplies, cartridge.stateField)) == CARTRIDGE_UNKNOWN) {
        return false;
    }
    const char* field = InfoField(&supplies, cartridge.remainField);
    // strnlen keeps the read inside the field, so a field without a NUL is read no further than
    // its INFO_FIELD_SIZE bytes.
    return ReadWholePercent(field, strnlen(field, INFO_FIELD_SIZE), level);
}
